sf_test(engine_physics_tests DIR engine/physics DEPS sf_physics)
# The Bullet world's own tests reach Bullet itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(engine_physics_tests PRIVATE PkgConfig::BULLET)
