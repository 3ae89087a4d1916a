#pragma once
#include "engine/core/math.h"

namespace sf {

// What a control is told about one pointer; positions in screen pixels.
struct PointerData {
  int id = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Vec2 delta{0};  // since the last event of this pointer
};

// A component that takes pointer input. A press goes to the first target at or above the
// topmost raycast graphic under it; drags and the release go to the same target, and a
// release over that target again is a click.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  virtual void OnPointerUp(const PointerData&) {}
  virtual void OnPointerClick(const PointerData&) {}
};

}  // namespace sf
