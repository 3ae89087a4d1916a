/*
 * Builds the countdown box and hands its panel and label to a TimerDisplay, which sits on the
 * holder so that hiding the box does not switch it off too.
 */
#include "game/templates/countdown_hud.h"

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/templates/ui_builder.h"
#include "game/ui/timer_display.h"

namespace sf {

void BuildCountdown(GameObject& safeArea) {
  using namespace ui_builder;
  GameObject& holder =
      ui_builder::Rect(safeArea, "Countdown", Vec2(0.5f, 1), Vec2(260, 110), Vec2(0, -85));
  Image& box = Panel(holder, "CountdownBox", Vec2(0.5f, 0.5f), Vec2(260, 110), kPanelColor);
  box.sprite = "rounded";
  // Lets touches on the box reach whatever lies behind it.
  box.raycastTarget = false;
  TimerDisplay& display = holder.AddComponent<TimerDisplay>();
  display.panel = &box.gameObject();
  display.timerText =
      &Label(box.gameObject(), "TimerText", "", 64, Vec2(0.5f, 0.5f), Vec2(240, 100));
}

}  // namespace sf
