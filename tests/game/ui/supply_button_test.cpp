#include <gtest/gtest.h>

#include "tests/game/ui/supply_harness.h"

namespace sf::testing {
namespace {

// The tutorial is not finished, so no offer pop-up comes between.
struct SupplyButtonTest : ::testing::Test, SupplyHarness {
  void WaitForButton() {
    ASSERT_TRUE(h.StepUntil([this] { return ButtonShown(); }, 70));
  }
  void NoAdvertToShow() {
    ads().simulation.rewardedLoaded = false;
    ads().simulation.interstitialLoaded = false;
  }
};

TEST_F(SupplyButtonTest, TheRewardIsTwiceTheMeanPriceAndAtLeastAHundred) {
  Boot();
  const struct {
    int32_t health, damage, speed, reward;
  } cases[] = {{40, 40, 40, 100}, {60, 60, 60, 120}, {50, 60, 72, 120},
               {50, 60, 71, 120}, {0, 0, 0, 100},    {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SetPrices(c.health, c.damage, c.speed);
    EXPECT_EQ(supply->Reward(), c.reward) << c.health << " " << c.damage << " " << c.speed;
  }
}

TEST_F(SupplyButtonTest, TheButtonShowsAfterAMinuteOnlyWhileCoinsRunShort) {
  h.options().frameDt = 0.05;
  Boot();
  SetPrices(40, 40, 40);
  SetCoins(4 * 41);  // a quarter of it is above the mean price
  EXPECT_FALSE(ButtonShown());
  h.Seconds(121);
  EXPECT_FALSE(ButtonShown());
  SetCoins(4 * 41 - 1);
  h.Seconds(58);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(2);  // the check at 180 s
  EXPECT_TRUE(ButtonShown());
}

TEST_F(SupplyButtonTest, WithoutARewardedAdvertTheButtonWaitsAnotherMinute) {
  h.options().frameDt = 0.05;
  Boot();
  SetCoins(0);
  ads().simulation.rewardedLoaded = false;
  h.Seconds(61);
  EXPECT_FALSE(ButtonShown());
  ads().simulation.rewardedLoaded = true;
  h.Seconds(58);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(2);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(SupplyButtonTest, TheRingEmptiesInAThousandFramesThenTheButtonHidesForACycle) {
  h.options().frameDt = 0.05;
  Boot();
  SetCoins(0);
  WaitForButton();
  h.Frames(500);
  EXPECT_NEAR(Ring(), 0.5f, 1e-4f);
  h.Frames(499);
  EXPECT_TRUE(ButtonShown());
  h.Frames(1);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(59);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(2);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(SupplyButtonTest, AWatchedAdvertDropsACrateWithTheRewardAndHidesTheButton) {
  h.options().frameDt = 0.05;
  Boot();
  SetCoins(0);
  SetPrices(60, 60, 60);
  WaitForButton();
  ASSERT_FALSE(Crate());
  ASSERT_TRUE(h.Tap("SupplyButton").ok());
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->placement, "supply_box");
  h.Seconds(5.5);
  ASSERT_TRUE(Crate());
  EXPECT_EQ(Crate()->RewardAmount, 120);
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(h.log().Contains("[PopUpManager] Restart Cooldown"));
  // One cycle only: the button comes back a minute after the drop.
  h.Seconds(58);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(2);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(SupplyButtonTest, AnAdvertThatFailsAtOnceRestartsARingThatRuns) {
  h.options().frameDt = 0.05;
  Boot();
  SetCoins(0);
  WaitForButton();
  h.Frames(300);
  NoAdvertToShow();
  ASSERT_TRUE(h.Tap("SupplyButton").ok());
  EXPECT_FALSE(Crate());
  EXPECT_TRUE(ButtonShown());
  EXPECT_NEAR(Ring(), 0.999f, 1e-4f);
  h.Frames(500);
  EXPECT_NEAR(Ring(), 0.499f, 1e-4f);
}

TEST_F(SupplyButtonTest, TheRingRestartedAfterAnUnwatchedAdvertStopsAtTheNextTap) {
  h.options().frameDt = 0.05;
  h.options().ads = AdOutcome::CloseEarly;
  Boot();
  SetCoins(0);
  SetPrices(1000, 1000, 1000);  // still short if the crate lands on the tank
  WaitForButton();
  ASSERT_TRUE(h.Tap("SupplyButton").ok());
  const float asked = Ring();
  h.Frames(10);
  EXPECT_EQ(Ring(), asked);  // stopped while the advert plays
  h.Seconds(2);
  EXPECT_FALSE(Crate());
  EXPECT_TRUE(ButtonShown());
  EXPECT_GT(Ring(), 0.95f);  // a new full ring, counting down
  EXPECT_LT(Ring(), 1);

  ads().simulation.outcome = AdOutcome::Watch;
  ASSERT_TRUE(h.Tap("SupplyButton").ok());
  const float second = Ring();
  h.Seconds(2);
  EXPECT_EQ(Ring(), second);  // no ring runs on beside the advert
  h.Seconds(3.5);
  ASSERT_TRUE(Crate());
  // No orphan ring ends to start a cycle of its own: the button is back a minute on.
  h.Seconds(58);
  EXPECT_FALSE(ButtonShown());
  h.Seconds(2);
  EXPECT_TRUE(ButtonShown());
}

}  // namespace
}  // namespace sf::testing
