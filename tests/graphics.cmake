sf_test(engine_graphics_tests DIR engine/graphics DEPS sf_graphics)
