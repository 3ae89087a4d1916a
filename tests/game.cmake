sf_test(game_tests DIR game DEPS sf_game)
