sf_test(engine_camera_tests DIR engine/camera DEPS sf_camera)
