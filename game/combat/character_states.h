#pragma once
#include <cstdint>

namespace sf {

// What the player or a unit is doing; the player uses only Idle and Move.
enum class CharacterStates : int32_t {
  Idle = 0,
  Move = 1,
  Attack = 2,
  AimOnTarget = 3,
  Cooldown = 4,
  Win = 5
};

}  // namespace sf
