#pragma once
#include "engine/scene/world.h"

namespace sf {

class CanvasGroup;
class Slider;

// Sizes a bar's fill box to `share` of `width`, kept flush with the bar's left end.
void SetBarFill(Transform& fill, float width, float share);

// A slider drawn in the 3D view: a fill box over a dark back that grows from the left
// with the slider's value, shown while the slider's fader group is visible.
class WorldBar : public Component {
 public:
  WeakRef<Slider> slider;
  WeakRef<CanvasGroup> group;
  WeakRef<GameObject> back;
  WeakRef<GameObject> fill;
  float width = 4;  // world units at a full bar

  void LateUpdate() override;
};

}  // namespace sf
