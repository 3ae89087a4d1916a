#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class CanvasGroup;

// The panel of a window: it scales in with a short overshoot each time its window is
// shown, at a size that fits the room the screen leaves for windows.
class WindowCard : public Component {
 public:
  static constexpr float POP_SECONDS = 0.3f;
  static constexpr float POP_FROM = 0.6f;

  WeakRef<CanvasGroup> window;

  // Largest scale, up to 1, at which the card fits into `room` canvas units, overshoot and all.
  void FitInto(Vec2 room);
  // The scale-in's factor after `seconds` of it.
  static float PopScale(float seconds);

  void LateUpdate() override;

 private:
  float fitScale_ = 1;
  float popSeconds_ = POP_SECONDS;
  bool wasShown_ = false;
};

}  // namespace sf
