#include "game/ui/window_card.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace sf {

namespace {
// The largest factor of the scale-in, so that a card fits even at its overshoot.
float PopPeak() {
  static const float peak = [] {
    float most = 1;
    for (int i = 0; i <= 100; ++i)
      most = std::max(most, WindowCard::PopScale(WindowCard::POP_SECONDS * i / 100.f));
    return most;
  }();
  return peak;
}
}  // namespace

void WindowCard::FitInto(Vec2 room) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Vec2 size = glm::max(rect->sizeDelta, Vec2(1)) * PopPeak();
  fitScale_ = std::min({1.f, room.x / size.x, room.y / size.y});
}

float WindowCard::PopScale(float seconds) {
  const float eased = Evaluate(Ease::OutBack, seconds / POP_SECONDS);
  return POP_FROM + (1 - POP_FROM) * eased;
}

void WindowCard::LateUpdate() {
  const CanvasGroup* group = window.Get();
  const bool shown = group && group->alpha > 0;
  if (shown && !wasShown_) popSeconds_ = 0;
  wasShown_ = shown;
  // Real time: the game may be paused behind the window.
  popSeconds_ = std::min(popSeconds_ + time().unscaledDeltaTime(), POP_SECONDS);
  const float scale = fitScale_ * PopScale(popSeconds_);
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace sf
