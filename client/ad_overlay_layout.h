#pragma once
#include "engine/ui/banner_layout.h"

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
  l.unit = BannerUnit(screen);
  const float margin = 40 * l.unit, button = 120 * l.unit;
  l.close = {safeArea.max - margin - button, safeArea.max - margin};
  l.banner = BannerStrip(screen, safeArea);
  return l;
}

}  // namespace sf
