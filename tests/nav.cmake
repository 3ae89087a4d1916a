sf_test(engine_nav_tests DIR engine/nav DEPS sf_nav)
