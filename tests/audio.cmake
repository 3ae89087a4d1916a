sf_test(engine_audio_tests DIR engine/audio DEPS sf_audio)
