/*
 * Turns one finger's offset from the stick's centre into an input vector and moves the handle to
 * match. The first finger down claims the stick through pointer_, and drags and releases of other
 * fingers are dropped until it lifts or the component is disabled.
 */
#include "engine/ui/fixed_joystick.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace sf {

void FixedJoystick::Awake() { rectTransform(); }

RectTransform& FixedJoystick::rectTransform() {
  if (!rect_) rect_ = &EnsureRectTransform(gameObject());
  return *rect_;
}

void FixedJoystick::SetInputEnabled(bool enabled) {
  inputEnabled_ = enabled;
  // pointer_ is kept, so a finger still held down steers again once input is back on.
  if (!enabled) {
    input_ = Vec2(0);
    isDragging_ = false;
    PlaceHandle();
  }
}

void FixedJoystick::OnPointerDown(const PointerData& d) {
  if (pointer_ != kNoPointer && pointer_ != d.id) return;
  pointer_ = d.id;
  OnDrag(d);
  OnDragging.Raise();
}

void FixedJoystick::OnDrag(const PointerData& d) {
  if (!inputEnabled_ || d.id != pointer_) return;
  const Rect r = rectTransform().screenRect();
  const Vec2 radius = r.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  // In a 200x200 pixel rectangle, a finger 50 pixels right of the centre gives (0.5, 0).
  Vec2 v = (d.position - r.center()) / radius;
  const float magnitude = glm::length(v);
  if (magnitude > deadZone) {
    input_ = magnitude > 1 ? v / magnitude : v;
    isDragging_ = true;
  } else {
    input_ = Vec2(0);
  }
  PlaceHandle();
}

void FixedJoystick::OnPointerUp(const PointerData& d) {
  if (d.id == pointer_) Release();
}

void FixedJoystick::Release() {
  pointer_ = kNoPointer;
  input_ = Vec2(0);
  isDragging_ = false;
  PlaceHandle();
}

void FixedJoystick::PlaceHandle() {
  RectTransform* h = handle.Get();
  if (!h) return;
  h->anchoredPosition = input_ * rectTransform().rect().size() * 0.5f * handleRange;
}

}  // namespace sf
