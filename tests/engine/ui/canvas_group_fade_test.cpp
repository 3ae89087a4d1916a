/*
 * Fades a CanvasGroup in through a tween, then destroys its panel right after starting a second
 * fade, which must end without writing to the group.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(CanvasGroup, TweensFadeItAndStopQuietlyWhenItIsDestroyed) {
  testing::HeadlessHarness h;
  GameObject& panel = h.world().CreateObject("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  h.world().Get<Tweens>().Fade(group, 1, 0.5);
  // Halfway in time; the bounds are wide because the default ease is used.
  h.StepSeconds(0.25);
  EXPECT_GT(group.alpha, 0.1f);
  EXPECT_LT(group.alpha, 0.9f);
  h.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  h.world().Get<Tweens>().Fade(group, 0, 1);
  h.world().Destroy(panel);
  h.StepSeconds(1.5);  // must not touch the destroyed group
}

}  // namespace
}  // namespace sf
