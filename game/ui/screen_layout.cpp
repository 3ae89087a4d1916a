/*
 * Works the whole layout out again on each Apply, which runs every frame, so a turned screen or a
 * changed safe area needs no event. The canvas scaling comes first, then the anchored rectangles,
 * and last the cards, which are fitted to the window area.
 */
#include "game/ui/screen_layout.h"

#include <algorithm>

#include "engine/ui/banner_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/ui/window_card.h"

namespace sf {
namespace {
void FitAnchors(RectTransform& rect, const Rect& area, Vec2 screen) {
  // With offset and size delta at zero, the anchors alone define the rectangle. The screen size
  // divides, so it must not be zero.
  rect.SetAnchors(area.min / screen, area.max / screen);
  rect.anchoredPosition = Vec2(0);
  rect.sizeDelta = Vec2(0);
}

Rect AboveBanner(Vec2 screen, Rect safe) {
  safe.min.y = BannerStrip(screen, safe).max.y;
  return safe;
}
}  // namespace

void ScreenLayout::Apply() {
  const Screen& screen = world().Get<Screen>();
  const Vec2 size = glm::max(screen.size(), Vec2(1));
  const bool landscape = IsLandscape(size);
  if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->referenceResolution = Vec2(SHORTER_SIDE);
    // 1 matches the height and 0 the width, whichever is the shorter side.
    canvas->matchWidthOrHeight = landscape ? 1.f : 0.f;
  }
  const Rect safe = screen.safeArea();
  const Rect windowArea = AboveBanner(size, safe);
  for (auto& ref : safeRects)
    if (RectTransform* r = ref.Get()) FitAnchors(*r, safe, size);
  for (auto& ref : windowAreas)
    if (RectTransform* r = ref.Get()) FitAnchors(*r, windowArea, size);
  for (Placement& p : placements)
    if (RectTransform* r = p.rect.Get()) {
      const Vec2 anchor = landscape ? p.landscapeAnchor : p.portraitAnchor;
      r->SetAnchors(anchor, anchor);
      r->anchoredPosition = landscape ? p.landscapeOffset : p.portraitOffset;
    }
  // The window area in canvas units: the canvas matches the shorter side to SHORTER_SIDE.
  const float scale = std::min(size.x, size.y) / SHORTER_SIDE;
  // For a 540 by 960 screen the scale is 0.5, so a 540 by 800 window area is 1080 by 1600 units
  // and leaves 1032 by 1552 inside the margins.
  const Vec2 room = glm::max(windowArea.size() / scale - 2 * CARD_MARGIN, Vec2(1));
  for (auto& ref : cards)
    if (WindowCard* card = ref.Get()) card->FitInto(room);
}

}  // namespace sf
