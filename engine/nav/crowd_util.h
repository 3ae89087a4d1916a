#pragma once
// Small helpers shared by the crowd's files.
#include <cmath>

#include "engine/core/math.h"

namespace sf {

inline float FlatDistance2(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

inline bool Finite(Vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace sf
