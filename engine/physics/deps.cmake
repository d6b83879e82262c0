# 2D physics runs on Box2D 2.4 (Debian's libbox2d-dev).
find_package(box2d REQUIRED)
target_link_libraries(kestro_physics PUBLIC box2d::box2d)
