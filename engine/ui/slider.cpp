/*
 * Maps pointer positions to a value and the value back to the anchors of the fill and handle. A
 * pointer position becomes a fraction along the track, then a value, which is constrained, stored
 * and drawn before listeners hear of it. Listeners therefore see the slider already up to date.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace sf {

float Slider::Constrain(float v) const {
  // The limits may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after constraining: in a 0 to 10 range at 10, setting 15 raises nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  value_ = Constrain(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
  // With a range of 10 to 30, 0.25 gives 15; a reversed range runs downwards.
  SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::OnPointerDown(const PointerData& d) {
  Selectable::OnPointerDown(d);
  if (IsInteractable()) SetFromPointer(d.position);
}

void Slider::OnDrag(const PointerData& d) {
  if (IsInteractable()) SetFromPointer(d.position);
}

void Slider::SetFromPointer(Vec2 p) {
  const Rect r = rectTransform().screenRect();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  const float length = r.max[axis] - r.min[axis];
  if (length == 0) return;
  // On a track starting at pixel 100 and 400 long, pixel 200 gives 0.25, or 0.75 when the
  // direction is reversed. Positions past the ends are clamped by SetNormalizedValue.
  float n = (p[axis] - r.min[axis]) / length;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
    n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    // Starts from the full parent, then moves only the edge at the value; the start edge stays
    // fixed.
    fill->anchorMin = Vec2(0), fill->anchorMax = Vec2(1);
    if (reversed)
      fill->anchorMin[axis] = 1 - n;
    else
      fill->anchorMax[axis] = n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = Vec2(0), handle->anchorMax = Vec2(1);
    // Equal anchors leave no span along this axis, so the handle's length there comes from its
    // sizeDelta alone.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - n : n;
  }
}

}  // namespace sf
