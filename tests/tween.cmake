sf_test(engine_tween_tests DIR engine/tween DEPS sf_tween)
