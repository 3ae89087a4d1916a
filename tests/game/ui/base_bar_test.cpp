/*
 * Checks the health bar in a booted game from two sides. One test sets the bar's values directly
 * and measures the fill's rectangle; the other changes the player's health and reads the slider,
 * so the event wiring is covered too.
 */
#include "game/ui/base_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

TEST(HealthBarLook, TheFillCoversTheShareOfHealthLeft) {
  testing::GameHarness h;
  h.BootToGame();
  HealthBar* bar = HealthBar::Instance();
  ASSERT_NE(bar, nullptr);
  auto* fill = bar->transform().Find("HealthFill")->gameObject().GetComponent<RectTransform>();
  // Full, half and empty: at 50 of 100 the fill must be half as wide as the bar, and at 0 it has
  // no width.
  for (const int health : {100, 50, 0}) {
    bar->SetMaxValue(100, health);
    // The rectangles are read right after this, so layout has to run by hand first.
    h.world().Get<UiSystem>().layout().Run();
    const Rect whole = bar->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(fill->rect().width(), whole.width() * health / 100, 0.01f) << health;
    EXPECT_NEAR(fill->rect().min.x, whole.min.x, 0.01f) << health;
  }
}

TEST(HealthBarLook, ShowsTheCurrentBodysHealthAgainstItsFullHealth) {
  testing::GameHarness h;
  h.BootToGame();
  HealthBar* bar = HealthBar::Instance();
  PlayerLive* live = h.world().FindObjectOfType<PlayerController>()->GetPlayerLive();
  ASSERT_TRUE(bar && live);
  const Slider* slider = bar->GetComponent<Slider>();
  const auto shown = [&] { return std::pair{slider->value(), slider->maxValue}; };
  const float full = static_cast<float>(live->FullHealth());
  EXPECT_EQ(shown(), std::pair(full, full));
  live->GetDamage(30);
  EXPECT_EQ(shown(), std::pair(full - 30, full));
  EXPECT_EQ(bar->healthText->text, std::to_string(live->Health()));
  // The new full health replaces both numbers, so the 30 points of damage no longer show.
  UpgradePanel::Instance()->OnHpChanged.Raise(180);
  EXPECT_EQ(shown(), std::pair(180.f, 180.f));
}

}  // namespace
}  // namespace sf
