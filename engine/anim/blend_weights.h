#pragma once
#include <cstddef>

#include "engine/core/math.h"

namespace sf {

// One weight per child, summing to 1. 1D: children sorted by threshold (x); the point
// blends its two neighbours and holds the end children beyond the ends.
void BlendWeights1D(const Vec2* thresholds, size_t count, float point, float* weights);

// 2D over freely placed children (gradient bands): a child at the point gets all the
// weight, and weights fall off towards each neighbouring child. Positions must differ.
void BlendWeights2D(const Vec2* positions, size_t count, Vec2 point, float* weights);

}  // namespace sf
