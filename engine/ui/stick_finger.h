#pragma once
#include "engine/core/math.h"

namespace sf {

class World;

// A finger on the on-screen stick, fed through the same pointer input as a touch: held at
// the stick's centre plus `direction` times its half size; a zero direction lifts it.
class StickFinger {
 public:
  explicit StickFinger(int pointerId) : pointerId_(pointerId) {}
  // False when no stick is laid out on the screen (the finger is lifted then).
  bool Move(World& world, Vec2 direction);
  bool held() const { return held_; }

 private:
  int pointerId_;
  bool held_ = false;
  Vec2 centre_{0};
};

}  // namespace sf
