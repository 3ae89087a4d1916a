#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/support/support_manager.h"
#include "tests/game/ui/offer_harness.h"

namespace sf::testing {
namespace {

// The tutorial is not finished, so no offer pop-up comes between, unless a test asks for it.
struct ButtonRun : OfferHarness {
  bool OfferShown() { return Shown("SupportReward"); }
  float Ring() {
    return h.world().Get<UiSystem>().Find("SupportTimer")->GetComponent<Image>()->fillAmount;
  }
  bool Called() { return h.world().FindObjectOfType<SupportManager>()->SpawnPosition() != Vec3(0); }
  void WaitForOffer() {
    ASSERT_TRUE(h.StepUntil([this] { return OfferShown(); }, 130));
  }
};
struct SupportButtonTest : ::testing::Test, ButtonRun {};

TEST_F(SupportButtonTest, TheOfferShowsAfterTwoMinutesWhenAnAdvertIsLoaded) {
  h.options().frameDt = 0.05;
  Boot(false);
  EXPECT_FALSE(OfferShown());
  EXPECT_FALSE(Shown("SupportTimerBG"));
  h.Seconds(119);
  EXPECT_FALSE(OfferShown());
  h.Seconds(2);
  EXPECT_TRUE(OfferShown());
  EXPECT_TRUE(Shown("SupportTimerBG"));
}

TEST_F(SupportButtonTest, WithoutARewardedAdvertTheCycleWaitsAnotherTwoMinutes) {
  h.options().frameDt = 0.05;
  Boot(false);
  ads().simulation.rewardedLoaded = false;
  h.Seconds(121);
  EXPECT_FALSE(OfferShown());
  ads().simulation.rewardedLoaded = true;
  h.Seconds(118);
  EXPECT_FALSE(OfferShown());
  h.Seconds(2);
  EXPECT_TRUE(OfferShown());
}

TEST_F(SupportButtonTest, TheRingEmptiesInTwoThousandFramesWhateverTheFrameTime) {
  for (double dt : {1.0 / 60, 0.1}) {
    SCOPED_TRACE(dt);
    ButtonRun run;
    run.h.options().frameDt = dt;
    run.Boot(false);
    run.WaitForOffer();
    EXPECT_FLOAT_EQ(run.Ring(), 1);
    run.h.Frames(1000);
    EXPECT_NEAR(run.Ring(), 0.5f, 1e-4f);
    run.h.Frames(999);
    EXPECT_TRUE(run.OfferShown());
    run.h.Frames(1);
    EXPECT_FALSE(run.OfferShown());
    EXPECT_TRUE(run.Shown("SupportTimerBG"));  // only the offer look hides
    // A new cycle: the next offer two minutes on.
    run.h.Seconds(119);
    EXPECT_FALSE(run.OfferShown());
    run.h.Seconds(2);
    EXPECT_TRUE(run.OfferShown());
  }
}

TEST_F(SupportButtonTest, AWatchedCallRestsTheButtonForAMinuteThenCyclesAgain) {
  h.options().frameDt = 0.05;
  Boot(false);
  ASSERT_TRUE(h.Tap("SupportButton").ok());
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->placement, "support_tanks");
  h.Seconds(5.5);  // the advert runs
  EXPECT_TRUE(Called());
  EXPECT_FALSE(button->CanCallSupport());
  EXPECT_TRUE(h.log().Contains("CooldownToEndSupport"));
  EXPECT_TRUE(h.log().Contains("[PopUpManager] Restart Cooldown"));
  // Resting, a tap asks for no advert.
  ASSERT_TRUE(h.Tap("SupportButton").ok());
  EXPECT_FALSE(ads().overlay());
  h.Seconds(60);
  EXPECT_TRUE(button->CanCallSupport());
  // The cycle that waited at the call is gone: only the one after the cooldown offers.
  h.Seconds(117);
  EXPECT_FALSE(OfferShown());
  h.Seconds(4);
  EXPECT_TRUE(OfferShown());
}

TEST_F(SupportButtonTest, AnAdvertClosedEarlyLeavesTheOfferAndItsRingGoingOn) {
  h.options().ads = AdOutcome::CloseEarly;
  Boot(false);
  WaitForOffer();
  ASSERT_TRUE(h.Tap("SupportButton").ok());
  h.Seconds(2);
  EXPECT_FALSE(Called());
  EXPECT_TRUE(button->CanCallSupport());
  EXPECT_TRUE(OfferShown());
  EXPECT_LT(Ring(), 1);
  EXPECT_FALSE(h.log().Contains("CooldownToEndSupport"));
}

TEST_F(SupportButtonTest, ACallFromThePopUpStopsTheRingAndHidesTheOffer) {
  h.options().frameDt = 0.05;
  Boot();
  // The pop-up of 45 s stays open until the button's offer shows.
  WaitForOffer();
  ASSERT_TRUE(SupportOfferOpen());
  ASSERT_TRUE(h.Tap("SupportAcceptButton").ok());
  h.Seconds(5.1);
  EXPECT_TRUE(Called());
  EXPECT_FALSE(OfferShown());
  EXPECT_FALSE(Shown("SupportTimerBG"));
  EXPECT_FALSE(button->CanCallSupport());
  const float ring = Ring();
  h.Frames(10);
  EXPECT_EQ(Ring(), ring);
}

TEST_F(SupportButtonTest, ACallFromThePopUpWhileTheCycleWaitsLeavesOneCycle) {
  h.options().frameDt = 0.05;
  Boot();
  ASSERT_TRUE(h.StepUntil([this] { return SupportOfferOpen(); }, 50));
  ASSERT_TRUE(h.Tap("SupportAcceptButton").ok());
  h.Seconds(5.1);
  ASSERT_TRUE(Called());
  // The cooldown ends near 111 s; the cycle started at the level's start would offer at 120 s.
  h.Seconds(80);
  EXPECT_FALSE(OfferShown());
  h.Seconds(105);  // 120 s after the cooldown
  EXPECT_TRUE(OfferShown());
}

}  // namespace
}  // namespace sf::testing
