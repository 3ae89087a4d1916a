#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace sf {

class RectTransform;

// Fits its interface rectangle to the device's safe area when created.
class SafeArea : public Component {
 public:
  RectTransform* rectTransform = nullptr;
  Rect safeArea;
  Vec2 minAnchor{0}, maxAnchor{1};

  void Awake() override;
};

}  // namespace sf
