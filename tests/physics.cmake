sf_test(engine_physics_tests DIR engine/physics DEPS sf_physics)
