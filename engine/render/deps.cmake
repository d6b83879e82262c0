# The render room draws with SDL2's renderer (window or software target), loads PNGs with
# SDL2_image and fonts with SDL2_ttf.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
target_link_libraries(kestro_engine PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
