# The platform room opens the window and reads its events with SDL2, and talks HTTP(S)
# through libcurl.
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
target_link_libraries(kestro_platform PUBLIC SDL2::SDL2 PRIVATE CURL::libcurl)
