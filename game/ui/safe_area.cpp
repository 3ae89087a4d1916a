/*
 * Turns the screen's safe area from pixels into anchor fractions, once in Awake, and sets them on
 * the object's rectangle.
 */
#include "game/ui/safe_area.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace sf {

void SafeArea::Awake() {
  rectTransform = &EnsureRectTransform(gameObject());
  const Screen& screen = world().Get<Screen>();
  safeArea = screen.safeArea();
  // At least 1, since it divides below: an edge at 100 of 2000 pixels gives 0.05.
  const Vec2 size = glm::max(screen.size(), Vec2(1));
  minAnchor = safeArea.min / size;
  maxAnchor = (safeArea.min + safeArea.size()) / size;
  rectTransform->anchorMin = minAnchor;
  rectTransform->anchorMax = maxAnchor;
}

}  // namespace sf
