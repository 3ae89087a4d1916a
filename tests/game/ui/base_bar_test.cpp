#include "game/ui/base_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

TEST(HealthBarLook, TheFillCoversTheShareOfHealthLeft) {
  testing::GameHarness h;
  h.BootToGame();
  HealthBar* bar = HealthBar::Instance();
  ASSERT_NE(bar, nullptr);
  auto* fill = bar->transform().Find("HealthFill")->gameObject().GetComponent<RectTransform>();
  for (const int health : {100, 50, 0}) {
    bar->SetMaxValue(100, health);
    h.world().Get<UiSystem>().layout().Run();
    const Rect whole = bar->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(fill->rect().width(), whole.width() * health / 100, 0.01f) << health;
    EXPECT_NEAR(fill->rect().min.x, whole.min.x, 0.01f) << health;
  }
}

}  // namespace
}  // namespace sf
