/*
 * Spreads a weight of 1 over blend children: in 1D between two neighbouring thresholds, in 2D by
 * each child's tightest limit against the others, then normalised.
 */
#include "engine/anim/blend_weights.h"

#include <algorithm>

namespace sf {

void BlendWeights1D(const Vec2* thresholds, size_t count, float point, float* weights) {
  for (size_t i = 0; i < count; ++i) weights[i] = 0;
  if (count == 0) return;
  if (!(point > thresholds[0].x)) {  // also a NaN point
    weights[0] = 1;
    return;
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    const float a = thresholds[i].x, b = thresholds[i + 1].x;
    if (point <= b) {
      // point > a holds here, so equal thresholds cannot divide by zero. Thresholds 0, 2, 6 and
      // point 3 give f = 0.25 and weights 0, 0.75, 0.25.
      const float f = (point - a) / (b - a);
      weights[i] = 1 - f;
      weights[i + 1] = f;
      return;
    }
  }
  weights[count - 1] = 1;
}

void BlendWeights2D(const Vec2* positions, size_t count, Vec2 point, float* weights) {
  float sum = 0;
  for (size_t i = 0; i < count; ++i) {
    float w = 1;
    for (size_t j = 0; j < count && w > 0; ++j) {
      if (j == i) continue;
      const Vec2 edge = positions[j] - positions[i];
      // Falls as the point moves from child i towards j: children at x = 0 and 4 with the point at
      // 1 give 0.75 and 0.25.
      w = std::min(w, Clamp01(1 - glm::dot(point - positions[i], edge) / glm::dot(edge, edge)));
    }
    weights[i] = w;
    sum += w;
  }
  // The child nearest the point always keeps at least half a weight, so sum > 0.
  for (size_t i = 0; i < count; ++i) weights[i] /= sum;
}

}  // namespace sf
