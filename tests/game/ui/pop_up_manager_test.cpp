/*
 * Steps the offer scheduler through simulated time and reads its decisions from the log, the
 * pop-up windows and the pause state. Boot has to come first, since it fills the scheduler and
 * button pointers. While the cooldown counts, a check falls every 45 seconds, so the tests stop at
 * 44 and then step 2 more to pin the moment. An open offer halts the count; a watched advert, the
 * alert's reward or RestartCooldown sets it going again.
 */
#include <gtest/gtest.h>

#include "engine/services/network_reachability.h"
#include "engine/ui/text.h"
#include "game/level/game_state_handler.h"
#include "game/support/support_manager.h"
#include "game/support/support_tank_group.h"
#include "game/ui/window_manager.h"
#include "tests/game/ui/offer_harness.h"

namespace sf::testing {
namespace {

// Joining the fixture with the harness lets the tests call Boot, Paused and Checks directly, while
// loops can still build separate OfferHarness runs.
struct PopUpManagerTest : ::testing::Test, OfferHarness {
  WindowManager& Windows() { return *h.world().FindObjectOfType<WindowManager>(); }
  // Steps to the first offer, 45 s into the run.
  void OpenFirstOffer() {
    h.Seconds(44);
    ASSERT_FALSE(SupportOfferOpen());
    h.Seconds(2);
    ASSERT_TRUE(SupportOfferOpen());
  }
};

TEST_F(PopUpManagerTest, TheFirstOfferIsSupportAfterTheCooldownAndPausesTheGame) {
  Boot();
  OpenFirstOffer();
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(h.log().Contains("Pop Up Cooldown Start Routine"));
  EXPECT_TRUE(h.log().Contains("CheckIfCanShowPopUp True"));
  EXPECT_TRUE(h.log().Contains("TryShowPopUp: Pop-Up SupportTanks"));
  EXPECT_FALSE(scheduler->CountsCooldown());
  // The turn has already moved on while the support offer is still open, so the next offer is
  // supply.
  EXPECT_EQ(scheduler->currentPopUp, PopUpType::SupplyBox);
}

TEST_F(PopUpManagerTest, AFailedCheckOpensNothingAndTheNextComesACooldownLater) {
  struct Case {
    const char* name;
    // Called with true before the check and with false after it, so each case must be able to undo
    // its own block.
    std::function<void(OfferHarness&, bool)> block;  // true: the check must fail
  };
  const Case cases[] = {
      {"no network",
       [](OfferHarness& o, bool b) { o.h.world().Get<NetworkReachability>().SetReachable(!b); }},
      {"upgrade window",
       [](OfferHarness&, bool b) {
         GameStateHandler::Instance()->ChangeState(b ? GameState::OnUpgrade : GameState::Game);
       }},
      {"no advert loaded",
       [](OfferHarness& o, bool b) {
         o.ads().simulation.rewardedLoaded = !b;
         o.ads().simulation.interstitialLoaded = !b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case boots a game of its own, so neither a block nor the log count carries over to the
    // next one.
    OfferHarness run;
    run.Boot();
    c.block(run, true);
    run.h.Seconds(46);
    EXPECT_TRUE(run.h.log().Contains("CheckIfCanShowPopUp False"));
    EXPECT_FALSE(run.SupportOfferOpen());
    EXPECT_TRUE(run.scheduler->CountsCooldown());
    // Lifting the block must not bring the offer forward. 46 + 43 = 89 s is still one check; the
    // second comes at 90 s and opens the offer.
    c.block(run, false);
    run.h.Seconds(43);
    EXPECT_EQ(run.Checks(), 1u);
    run.h.Seconds(2);
    EXPECT_TRUE(run.SupportOfferOpen());
  }
}

TEST_F(PopUpManagerTest, TheTutorialLevelGetsNoOfferEvenOnceTheTutorialIsFinished) {
  Boot(false, 0);
  // Set only after the boot, so the finished tutorial cannot be the reason for the refusals below;
  // the level is.
  h.world().Get<Storage>().prefs().SetInt(TutorialManager::TUTORIAL_KEY, 1);
  // 91 s covers the checks at 45 s and 90 s, hence two refusals.
  h.Seconds(91);
  EXPECT_EQ(h.log().Count("CheckIfCanShowPopUp False"), 2u);
  EXPECT_FALSE(SupportOfferOpen());
}

TEST_F(PopUpManagerTest, AWatchedOfferCallsSupportUnpausesAndRearmsTheCooldown) {
  Boot();
  OpenFirstOffer();
  ASSERT_TRUE(h.Tap("SupportAcceptButton").ok());
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->placement, "support_tanks");
  EXPECT_TRUE(Paused());
  // Outlasts the simulated advert, so its reward has been handed out by the checks below.
  h.Seconds(6);
  EXPECT_FALSE(SupportOfferOpen());
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(button->CanCallSupport());
  // A zero spawn position stands for support not called yet, so any other value proves the call.
  EXPECT_NE(h.world().FindObjectOfType<SupportManager>()->SpawnPosition(), Vec3(0));
  EXPECT_TRUE(h.log().Contains("[PopUpManager] Restart Cooldown"));
  EXPECT_TRUE(scheduler->CountsCooldown());
}

TEST_F(PopUpManagerTest, AnOfferClosedEarlyUnpausesButStopsTheScheduler) {
  h.options().ads = AdOutcome::CloseEarly;
  Boot();
  OpenFirstOffer();
  ASSERT_TRUE(h.Tap("SupportAcceptButton").ok());
  h.Seconds(2);
  EXPECT_FALSE(SupportOfferOpen());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(button->CanCallSupport());
  EXPECT_EQ(h.world().FindObjectOfType<SupportManager>()->SpawnPosition(), Vec3(0));
  // A running cooldown would have checked twice more in this time; the count staying at 1 shows
  // that it stopped.
  h.Seconds(100);
  EXPECT_EQ(Checks(), 1u);
  // Another watched advert starts it again.
  scheduler->RestartCooldown();
  h.Seconds(46);
  EXPECT_EQ(Checks(), 2u);
}

TEST_F(PopUpManagerTest, DecliningOpensTheAdsAlertOverTheGameAndKeepsThePause) {
  Boot();
  OpenFirstOffer();
  ASSERT_TRUE(h.Tap("SupportLaterButton").ok());
  EXPECT_FALSE(SupportOfferOpen());
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Windows().GetWindowType(), WindowType::AdsAlert);
  EXPECT_TRUE(Windows().IsVisible(WindowType::AdsAlert));
  EXPECT_TRUE(Windows().IsVisible(WindowType::Game));
  // The alert's reward lets the cooldown run again.
  ASSERT_TRUE(h.Tap("WatchButton").ok());
  h.Seconds(4);
  ASSERT_TRUE(h.Tap("GetRewardButton").ok());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(scheduler->CountsCooldown());
  // Counted after the reward, so that the 46 s below must add exactly one check.
  const size_t checks = Checks();
  h.Seconds(46);
  EXPECT_EQ(Checks(), checks + 1);
}

TEST_F(PopUpManagerTest, ARestartWhileAnOfferIsOpenWaitsAFreshCooldown) {
  Boot();
  OpenFirstOffer();
  // The offer is left open here: the restart alone sets the count going, and from zero, so the
  // second check comes 45 s after this call.
  scheduler->RestartCooldown();
  EXPECT_TRUE(scheduler->CountsCooldown());
  h.Seconds(44);
  EXPECT_EQ(Checks(), 1u);
  h.Seconds(2);
  EXPECT_EQ(Checks(), 2u);
}

TEST_F(PopUpManagerTest, OffersAlternateAndASupportTurnFallsBackToSupplyWhileSupportRests) {
  Boot();
  button->cooldownTimer = 600;  // support rests through the rest of the test
  OpenFirstOffer();
  // The turn is the type the scheduler logs, the button belongs to the window that opens. They
  // differ in the third row, where support's turn shows the supply offer.
  const struct {
    const char* accept;
    const char* turn;
  } offers[] = {{"SupportAcceptButton", "SupportTanks"},
                {"SupplyAcceptButton", "SupplyBox"},
                {"SupplyAcceptButton", "SupportTanks"},
                {"SupplyAcceptButton", "SupplyBox"}};
  for (size_t i = 0; i < std::size(offers); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      // Waiting for the pause to end and then to begin again marks the next offer; the limit of 50
      // leaves room for the 45 s cooldown.
      ASSERT_TRUE(h.StepUntil([this] { return !Paused(); }, 10));
      // The squad would win the level before the next offers.
      if (auto* squad = h.world().FindObjectOfType<SupportTankGroup>())
        squad->gameObject().SetActive(false);
      ASSERT_TRUE(h.StepUntil([this] { return Paused(); }, 50));
    }
    // The turns alternate, so each type is logged every second time: (i + 2) / 2 gives 1, 1, 2, 2
    // for i from 0 to 3.
    EXPECT_EQ(h.log().Count(std::string("TryShowPopUp: Pop-Up ") + offers[i].turn), (i + 2) / 2);
    EXPECT_EQ(SupportOfferOpen(), i == 0);
    EXPECT_EQ(
        h.world().Get<UiSystem>().Find("SupplyPopUpWindow")->GetComponent<CanvasGroup>()->alpha,
        i == 0 ? 0 : 1);
    ASSERT_TRUE(h.Tap(offers[i].accept).ok());
  }
  h.Seconds(6);
  EXPECT_EQ(h.world().Get<UiSystem>().Find("SupplyRewardText")->GetComponent<Text>()->text, "+100");
  EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace sf::testing
