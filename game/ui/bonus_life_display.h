#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class CanvasGroup;

// The offer of one more life for a rewarded advert.
class BonusLifeDisplay : public Component {
 public:
  WeakRef<CanvasGroup> window;
  // Opacity alpha (0 or 1); input and ray blocking as flag.
  void ShowPanel(float alpha, bool flag);
};

}  // namespace sf
