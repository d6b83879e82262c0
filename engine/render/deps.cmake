# The render room shows its frames with SDL2's renderer on the platform room's window, loads
# PNGs with SDL2_image and fonts with SDL2_ttf.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
target_link_libraries(kestro_render PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
