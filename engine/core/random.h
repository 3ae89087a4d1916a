#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace sf {

// Seeded generator (PCG32): the same seed gives the same numbers on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Reseed(seed); }
  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t NextU32();
  // min inclusive, max exclusive; min when the range is empty.
  int Range(int min, int max);
  // both ends inclusive.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace sf
