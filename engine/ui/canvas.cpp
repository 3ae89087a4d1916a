/*
 * Gives a canvas its rectangle and works out how many screen pixels one canvas unit covers.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace sf {

void Canvas::Awake() {
  rect_ = &EnsureRectTransform(gameObject());
  world().Get<UiSystem>();  // a canvas takes pointer input from its first frame
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
  // Sides of at least 1 keep the divisions and logarithms below finite.
  const Vec2 reference = glm::max(referenceResolution, Vec2(1));
  const Vec2 screen = glm::max(screenSize, Vec2(1));
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Reference 1080x1920, screen 2160x1920, match 0.5: the logs are 1 and 0, so the scale is 2^0.5,
  // about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace sf
