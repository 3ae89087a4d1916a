#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace sf {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue set by pressing or dragging along the control.
// The fill rectangle spans from the start to the value, the handle sits at the value.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  WeakRef<RectTransform> fillRect;
  WeakRef<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); raises onValueChanged when the
  // value changes. A value that is not a number is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override { UpdateVisuals(); }
  void OnPointerDown(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;

 private:
  float Constrain(float v) const;
  void SetFromPointer(Vec2 screenPoint);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace sf
