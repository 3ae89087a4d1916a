#pragma once
#include "engine/ui/ui_rect.h"

namespace sf {

// Where the simulated adverts sit on a screen, in pixels from the lower left: the close
// button of a full-screen advert at the top right and the banner strip at the bottom
// centre, both inside the safe area. Sizes follow the shorter side (1080 reference).
struct AdOverlayLayout {
  float unit = 1;  // pixels per reference pixel
  Rect close;
  Rect banner;
};

inline AdOverlayLayout LayoutAdOverlay(Vec2 screen, Rect safeArea) {
  AdOverlayLayout l;
  l.unit = std::min(screen.x, screen.y) / 1080.0f;
  const float margin = 40 * l.unit, button = 120 * l.unit;
  l.close = {safeArea.max - margin - button, safeArea.max - margin};
  const float width = std::min(safeArea.width(), 960 * l.unit), height = 150 * l.unit;
  const float left = safeArea.center().x - width / 2;
  l.banner = {{left, safeArea.min.y}, {left + width, safeArea.min.y + height}};
  return l;
}

}  // namespace sf
