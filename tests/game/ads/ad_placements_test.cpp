/*
 * Plays rewarded, interstitial and banner adverts against the desktop advert service and checks
 * what the game does around them. Each test boots a harness, starts a placement, lets game time
 * pass and compares the recorded events with an exact list, so a missing, repeated or misplaced
 * event fails. The interstitial tests follow the whole chain: show event, pause, advert, close
 * event, reward window, payment and resume. The network switch and the advert outcome are set by
 * the test, so no real advert is needed.
 */
#include <gtest/gtest.h>

#include "engine/services/network_reachability.h"
#include "game/ads/ad_manager.h"
#include "game/ads/beacon_ads_handler.h"
#include "game/ads/interstitial_handler.h"
#include "game/core/pause_manager.h"
#include "game/ui/reward_display.h"
#include "game/ui/window_manager.h"
#include "tests/game/analytics_probe.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class AdPlacementsTest : public ::testing::Test {
 protected:
  // Tests call this themselves, so they can choose other options or another way to boot. The ads
  // pointer stays null until it has run.
  void Boot() {
    h.options().level = 1;
    h.BootToGame();
    ads = ADManager::Instance();
    ASSERT_NE(ads, nullptr);
  }
  DesktopAdService& service() { return h.app().advertising(); }
  NetworkReachability& network() { return h.world().Get<NetworkReachability>(); }
  GameHarness h;
  ADManager* ads = nullptr;
};

TEST_F(AdPlacementsTest, RewardedAdvertsReportEachOutcomeOnce) {
  struct Case {
    AdOutcome outcome;
    bool watched;
    bool waits;  // the handler runs when the advert closes, not at once
  };
  for (const Case c :
       {Case{AdOutcome::Watch, true, true}, Case{AdOutcome::CloseEarly, false, true},
        Case{AdOutcome::FailToShow, false, true}, Case{AdOutcome::NotLoaded, false, false}}) {
    SCOPED_TRACE(AdOutcomeName(c.outcome));
    // A fresh game for each outcome, with the outcome set before booting; the fixture's own
    // harness is not booted in this test.
    GameHarness run;
    run.options().ads = c.outcome;
    run.BootToGame();
    std::vector<bool> results;
    ADManager::Instance()->ShowReward([&](bool w) { results.push_back(w); }, ADManager::BONUS_LIFE);
    // Checked before any time passes: an advert that was not loaded has already answered, while
    // the other outcomes are still pending.
    EXPECT_EQ(results.empty(), c.waits);
    run.Seconds(6);
    // Comparing the whole list also catches a second call of the handler.
    EXPECT_EQ(results, std::vector<bool>{c.watched});
  }
}

TEST_F(AdPlacementsTest, TheAdsAlertPausesPlaysTheInterstitialAndClosesOnce) {
  Boot();
  auto* windows = h.world().FindObjectOfType<WindowManager>();
  std::vector<bool> shows;
  int closed = 0;
  InterstitialHandler::AdShow().Subscribe(*windows, [&](bool s) { shows.push_back(s); });
  InterstitialHandler::Instance()->AdClosed.Subscribe([&] { ++closed; });
  windows->OpenWindow(WindowType::AdsAlert, false);
  ASSERT_TRUE(h.Tap("WatchButton").ok());
  EXPECT_FALSE(windows->IsVisible(WindowType::AdsAlert));
  EXPECT_TRUE(windows->IsVisible(WindowType::Game));
  EXPECT_TRUE(PauseManager::Instance()->IsPaused());
  // Only the opening event has come so far; the closing one follows when the advert ends.
  EXPECT_EQ(shows, std::vector<bool>{true});
  ASSERT_TRUE(service().overlay());
  EXPECT_EQ(service().overlay()->placement, "ad_on_level");
  // Lets the advert run to its end.
  h.Seconds(4);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  EXPECT_EQ(closed, 1);

  // The reward window follows; taking it pays and resumes the game.
  RewardDisplay* reward = RewardDisplay::Instance();
  std::vector<int> paid;
  reward->GetReward.Subscribe([&](int coins) { paid.push_back(coins); });
  EXPECT_EQ(reward->RewardCount(), 10);
  // The close of the advert does not resume the game; taking the reward does.
  EXPECT_TRUE(PauseManager::Instance()->IsPaused());
  ASSERT_TRUE(h.Tap("GetRewardButton").ok());
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(paid, std::vector<int>{10});

  // Within the minimum interval nothing is shown and the close path runs at once.
  InterstitialHandler::Instance()->ShowAd();
  // The list is cumulative: the first pair is from the advert above, and the second pair was added
  // within this one call.
  EXPECT_EQ(shows, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(service().overlay());
  // The reward window opens again although no advert was shown, and this second reward pays 20
  // after the first 10.
  ASSERT_TRUE(h.Tap("GetRewardButton").ok());
  EXPECT_EQ(paid, (std::vector<int>{10, 20}));
}

TEST_F(AdPlacementsTest, WithoutANetworkTheInterstitialIsSkippedAndTheStickComesBack) {
  Boot();
  network().SetReachable(false);
  std::vector<bool> shows;
  auto* handler = InterstitialHandler::Instance();
  InterstitialHandler::AdShow().Subscribe(*handler, [&](bool s) { shows.push_back(s); });
  handler->ShowAd();
  // Listeners get both events even when the advert is skipped, so whatever was hidden on true
  // comes back on false.
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  EXPECT_FALSE(service().overlay());
  ASSERT_TRUE(h.Tap("GetRewardButton").ok()) << "the reward window opened at once";
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
}

TEST_F(AdPlacementsTest, TheBannerWaitsForTheNetworkAndIsRequestedOnce) {
  // Set before booting. At 0.1 seconds a frame, seven seconds are about 70 frames.
  h.options().frameDt = 0.1;
  h.Boot();
  network().SetReachable(false);
  h.Seconds(7);
  EXPECT_FALSE(service().bannerVisible());
  // Two messages in that time show that the network is checked at intervals, not on every frame.
  EXPECT_EQ(h.log().Count("Banner: network is lost"), 2u);
  network().SetReachable(true);
  h.Seconds(3.1);
  EXPECT_TRUE(service().bannerVisible());
  // Hidden by hand after it appeared; a repeated request would bring it back within the ten
  // seconds below.
  service().ToggleBanner(false);
  h.Seconds(10);
  EXPECT_FALSE(service().bannerVisible());
}

TEST_F(AdPlacementsTest, PaidImpressionsAreReportedUnlessTheRevenueIsUnknown) {
  Boot();
  // Booting may already have sent such events, so the checks count from here.
  const size_t before = SentCount(h.world(), "ad_impression");
  // A revenue of -1 means unknown: it is logged, but no event is sent.
  service().OnAdRevenuePaid.Raise("unit", AdInfo{-1, "Net", "unit", "BANNER"});
  EXPECT_EQ(SentCount(h.world(), "ad_impression"), before);
  EXPECT_TRUE(h.log().Contains("[BeaconAdsHandler] Revenue is -1"));
  service().OnAdRevenuePaid.Raise("unit", AdInfo{0.25, "Net", "unit", "BANNER"});
  ASSERT_EQ(SentCount(h.world(), "ad_impression"), before + 1);
  // The text is compared as a whole, so the order of the parameters matters too.
  EXPECT_EQ(
      LastParameters(h.world()),
      R"({"ad_platform":"AppLovin","networkName":"Net","adUnitIdentifier":"unit","ad_format":"BANNER",)"
      R"("value":0.25,"currency":"USD"})");
}

}  // namespace
}  // namespace sf::testing
