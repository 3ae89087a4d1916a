sf_test(engine_input_tests DIR engine/input DEPS sf_input)
sf_test(engine_ui_tests DIR engine/ui DEPS sf_ui)
