# The core room reads XML documents with pugixml.
find_package(pugixml REQUIRED)
target_link_libraries(kestro_core PRIVATE pugixml::pugixml)
