sf_test(engine_anim_tests DIR engine/anim DEPS sf_anim)
