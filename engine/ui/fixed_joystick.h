#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_target.h"

namespace sf {

class RectTransform;

// The on-screen stick: its base stays where it was placed, and the finger's offset from the
// base's centre, relative to the base's radius and limited to length 1, is the input.
class FixedJoystick : public Component, public PointerTarget {
 public:
  float handleRange = 1;  // the handle is drawn at input x radius x handleRange
  float deadZone = 0;     // input magnitudes up to this read as zero
  WeakRef<RectTransform> handle;
  // Raised each time a finger touches down on the stick, after that touch moved it.
  Event<> OnDragging;

  void Awake() override;
  void OnDisable() override { Release(); }
  RectTransform& rectTransform();

  // In [-1, 1]; zero when released, inside the dead zone, or while input is off.
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  // Set by a drag beyond the dead zone; cleared only by lifting the finger or input going off.
  bool isDragging() const { return isDragging_; }
  // The input switch; while off, drags are ignored. Switching off releases the stick.
  bool inputEnabled() const { return inputEnabled_; }
  void SetInputEnabled(bool enabled);

  void OnPointerDown(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnPointerUp(const PointerData& d) override;

 private:
  static constexpr int kNoPointer = -2147483647 - 1;
  void Release();
  void PlaceHandle();

  RectTransform* rect_ = nullptr;
  int pointer_ = kNoPointer;  // the finger that holds the stick; others are ignored
  Vec2 input_{0};
  bool isDragging_ = false;
  bool inputEnabled_ = true;
};

}  // namespace sf
