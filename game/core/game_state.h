#pragma once
#include <cstdint>

namespace sf {

// The state of a level run.
enum class GameState : int32_t { Game = 0, Attack = 1, OnUpgrade = 2, Win = 3, Lose = 4 };

const char* GameStateName(GameState state);

}  // namespace sf
