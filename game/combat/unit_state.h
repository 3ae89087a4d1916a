#pragma once
#include <cstdint>

namespace sf {

// A label of what a state machine's unit is doing.
enum class UnitState : int32_t { Move = 0, Falling = 1, Attack = 2, WaitForEvacuation = 3 };

}  // namespace sf
