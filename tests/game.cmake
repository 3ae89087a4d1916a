sf_test(game_tests DIR game DEPS sf_game)
target_compile_definitions(game_tests PRIVATE SF_GAME_FIXTURES="${PROJECT_SOURCE_DIR}/tests/game/fixtures"
  STEELFRONT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
