#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace sf {

// Something drawn in an interface rectangle. Hit by pointers where it is a raycast target.
class Graphic : public Component {
 public:
  Vec4 color{1};  // RGBA; the tint of a sprite, or the solid colour without one
  bool raycastTarget = true;

  void Awake() override { rectTransform(); }
  RectTransform& rectTransform();
  // The colour drawn: colour, times the state tint of a control, times the faders' opacity.
  Vec4 DrawColor();
  // Set by the control that owns this graphic (pressed, disabled looks).
  void SetStateTint(Vec4 tint) { stateTint_ = tint; }

 private:
  RectTransform* rect_ = nullptr;
  Vec4 stateTint_{1};
};

}  // namespace sf
