#pragma once
#include <cstdint>

namespace sf {

enum class FractionSide : int32_t { Friend = 0, Enemy = 1 };

// The side a shooter of `side` aims at.
inline FractionSide Opposite(FractionSide side) {
  return side == FractionSide::Friend ? FractionSide::Enemy : FractionSide::Friend;
}

}  // namespace sf
