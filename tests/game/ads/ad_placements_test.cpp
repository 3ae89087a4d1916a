#include <gtest/gtest.h>

#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/ads/beacon_ads_handler.h"
#include "game/ads/interstitial_handler.h"
#include "game/app/pause_manager.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class AdPlacementsTest : public ::testing::Test {
 protected:
  void Boot(AdOutcome outcome = AdOutcome::Watch) {
    h.options().level = 1;
    h.options().ads = outcome;
    h.BootToGame();
    ads = ADManager::Instance();
    ASSERT_NE(ads, nullptr);
  }
  SimulatedAdvertising& service() { return h.app().advertising(); }
  GameHarness h;
  ADManager* ads = nullptr;
};

TEST_F(AdPlacementsTest, RewardedAdvertsReportEachOutcomeOnce) {
  struct Case {
    AdOutcome outcome;
    bool watched;
    bool shown;
  };
  for (const Case c : {Case{AdOutcome::Watch, true, true}, Case{AdOutcome::Close, false, true},
                       Case{AdOutcome::Fail, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    GameHarness run;
    run.options().ads = c.outcome;
    run.BootToGame();
    std::vector<bool> results;
    ADManager::Instance()->ShowReward([&](bool w) { results.push_back(w); }, ADManager::BONUS_LIFE);
    if (c.shown) {
      EXPECT_TRUE(results.empty()) << "the handler waits for the advert to close";
    }
    run.Seconds(3);
    EXPECT_EQ(results, std::vector<bool>{c.watched});
    EXPECT_EQ(run.app().advertising().shownPlacements().size(), c.shown ? 1u : 0u);
  }
}

TEST_F(AdPlacementsTest, TheAdsAlertPausesPlaysTheInterstitialAndClosesOnce) {
  Boot();
  auto* windows = h.world().FindObjectOfType<WindowManager>();
  std::vector<bool> shows;
  int closed = 0;
  InterstitialHandler::AdShow.Subscribe(*windows, [&](bool s) { shows.push_back(s); });
  InterstitialHandler::Instance()->AdClosed.Subscribe([&] { ++closed; });
  windows->OpenWindow(WindowType::AdsAlert, false);
  ASSERT_TRUE(h.Tap("WatchButton").ok());
  EXPECT_FALSE(windows->IsVisible(WindowType::AdsAlert));
  EXPECT_TRUE(windows->IsVisible(WindowType::Game));
  EXPECT_TRUE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(shows, std::vector<bool>{true});
  h.Seconds(2);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(service().shownPlacements(), std::vector<std::string>{"ad_on_level"});

  // Within the minimum interval nothing is shown and the close path runs at once.
  InterstitialHandler::Instance()->ShowAd();
  EXPECT_EQ(shows, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(closed, 2);
}

TEST_F(AdPlacementsTest, WithoutANetworkTheInterstitialIsSkippedAndTheStickComesBack) {
  Boot();
  service().networkReachable = false;
  std::vector<bool> shows;
  auto* handler = InterstitialHandler::Instance();
  InterstitialHandler::AdShow.Subscribe(*handler, [&](bool s) { shows.push_back(s); });
  handler->ShowAd();
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  EXPECT_TRUE(service().shownPlacements().empty());
}

TEST_F(AdPlacementsTest, TheBannerWaitsForTheNetworkAndIsRequestedOnce) {
  h.options().frameDt = 0.1;
  h.Boot();
  service().networkReachable = false;
  h.Seconds(7);
  EXPECT_FALSE(service().bannerShown());
  EXPECT_EQ(h.log().Count("Banner: network is lost"), 2u);
  service().networkReachable = true;
  h.Seconds(3.1);
  EXPECT_TRUE(service().bannerShown());
  service().ToggleBanner(false);
  h.Seconds(10);
  EXPECT_FALSE(service().bannerShown());
}

TEST_F(AdPlacementsTest, PaidImpressionsAreReportedUnlessTheRevenueIsUnknown) {
  Boot();
  auto& sent = h.world().Get<AnalyticsEvents>();
  const size_t before = sent.Count("ad_impression");
  service().onRevenuePaid.Raise("unit", AdRevenueInfo{-1, "Net", "unit", "BANNER"});
  EXPECT_EQ(sent.Count("ad_impression"), before);
  EXPECT_TRUE(h.log().Contains("[BeaconAdsHandler] Revenue is -1"));
  service().onRevenuePaid.Raise("unit", AdRevenueInfo{0.25, "Net", "unit", "BANNER"});
  ASSERT_EQ(sent.Count("ad_impression"), before + 1);
  EXPECT_EQ(sent.sent().back().parameters.dump(),
            R"({"ad_platform":"AppLovin","networkName":"Net","adUnitIdentifier":"unit","ad_format":"BANNER",)"
            R"("value":0.25,"currency":"USD"})");
}

TEST_F(AdPlacementsTest, ARequesterDestroyedBeforeTheAdvertClosesGetsNoResult) {
  Boot();
  GameObject& requester = h.world().CreateObject("Requester");
  int calls = 0;
  service().ShowRewardedWithSubstitution(requester, [&](bool) { ++calls; }, ADManager::SKIN_AD);
  h.world().Destroy(requester);
  h.Seconds(3);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sf::testing
