#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace sf {

class RectTransform;
class WindowCard;

// Lays an interface canvas out for the screen it is on, upright or sideways: 1080 canvas
// units span the shorter side, the safe rectangles cover the device's safe area, the
// window areas the safe area above the banner strip, and window cards shrink to fit there.
class ScreenLayout : public Component {
 public:
  static constexpr float SHORTER_SIDE = 1080;
  static constexpr float CARD_MARGIN = 24;

  // A rectangle placed differently on upright and sideways screens.
  struct Placement {
    WeakRef<RectTransform> rect;
    Vec2 portraitAnchor, portraitOffset;
    Vec2 landscapeAnchor, landscapeOffset;
  };

  std::vector<WeakRef<RectTransform>> safeRects;
  std::vector<WeakRef<RectTransform>> windowAreas;
  std::vector<Placement> placements;
  std::vector<WeakRef<WindowCard>> cards;

  static bool IsLandscape(Vec2 screen) { return screen.x > screen.y; }
  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace sf
