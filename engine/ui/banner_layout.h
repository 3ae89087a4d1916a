#pragma once
#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace sf {

// Where the advert banner strip sits on the screen: at the bottom centre of the safe area,
// sized from the screen's shorter side (1080 reference pixels), in pixels from the lower left.
inline constexpr float kBannerReferenceSide = 1080;
inline constexpr float kBannerReferenceHeight = 150;
inline constexpr float kBannerReferenceWidth = 960;

inline float BannerUnit(Vec2 screen) { return std::min(screen.x, screen.y) / kBannerReferenceSide; }

inline Rect BannerStrip(Vec2 screen, Rect safeArea) {
  const float unit = BannerUnit(screen);
  const float width = std::min(safeArea.width(), kBannerReferenceWidth * unit);
  const float height = kBannerReferenceHeight * unit;
  const float left = safeArea.center().x - width / 2;
  return {{left, safeArea.min.y}, {left + width, safeArea.min.y + height}};
}

}  // namespace sf
