#pragma once
#include "engine/core/math.h"

namespace sf {

// An axis-aligned rectangle with +y up.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Lower and left edges are inside, upper and right ones outside, so that touching
  // rectangles never both claim a point.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace sf
