/*
 * Builds a progress bar by hand inside a booted game and checks that values below the maximum only
 * move the slider, while reaching it raises the level.
 */
#include "game/ui/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(ProgressBar, AFullBarEmptiesAndCountsTheNextLevel) {
  GameHarness h;
  h.BootToGame();
  GameObject& go = h.world().CreateObject("Progress");
  Slider& slider = go.AddComponent<Slider>();
  slider.maxValue = 10;
  Text& label = go.AddComponent<Text>();
  ProgressBar& bar = go.AddComponent<ProgressBar>();
  bar.levelText = &label;
  h.Frames(1);
  EXPECT_EQ(ProgressBar::Instance(), &bar);
  EXPECT_EQ(label.text, "Lvl. 1");
  bar.SetCurrentValue(6);
  EXPECT_FLOAT_EQ(slider.value(), 6);
  EXPECT_EQ(bar.Level(), 1);
  // 10 equals the maximum, so the slider drops back to 0 and both level and label go from 1 to 2.
  bar.SetCurrentValue(10);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  EXPECT_EQ(bar.Level(), 2);
  EXPECT_EQ(label.text, "Lvl. 2");
}

}  // namespace
}  // namespace sf::testing
