#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

class RectTransform;

// The root of an interface tree. It fills the screen and scales its reference resolution
// to it: match 0 follows the width, 1 the height, values between blend the two on a
// logarithmic scale. Canvases are drawn by sortingOrder, then in creation order.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  void Awake() override;
  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(Vec2 screenSize) const;
  RectTransform& rectTransform() const { return *rect_; }

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace sf
