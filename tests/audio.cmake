sf_test(engine_audio_tests DIR engine/audio DEPS sf_audio)
target_compile_definitions(engine_audio_tests PRIVATE SF_AUDIO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/engine/audio/data")
