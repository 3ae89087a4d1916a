#include "engine/services/desktop_ad_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// An eighth of a second is exact in binary, so countdowns can be compared without drift.
constexpr double kDt = 0.125;

// A ready desktop service, a requester, and everything it reported.
struct AdWorld {
  // Must stay the first member: the references below are initialised from it in declaration order.
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  DesktopAdService& ads = h.world().Get<DesktopAdService>();
  GameObject& requester = h.world().CreateObject("Requester");
  std::vector<bool> results;
  std::vector<AdInfo> paid;

  AdWorld() {
    // The handler captures this, so an AdWorld has to stay where it was built.
    ads.OnAdRevenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
      EXPECT_EQ(unit, info.adUnitIdentifier);
      paid.push_back(info);
    });
    h.StepSeconds(ads.simulation.readySeconds);
  }
  AdResultHandler Record() {
    return [this](bool r) { results.push_back(r); };
  }
  bool Rewarded() { return ads.ShowRewardedWithSubstitution(&requester, Record(), "bonus_life"); }
  bool Interstitial() {
    return ads.ShowInterstitialWithSubstitution(&requester, Record(), "ad_on_level");
  }
  // Waits for both the overlay to go and a result to arrive. Results left from an earlier advert
  // satisfy the second half at once, so clear the list before using this again.
  void RunUntilClosed() {
    h.StepUntil([&] { return !ads.overlay() && !results.empty(); }, 20);
  }
};

// AdWorld is kept apart from the test base so that the outcome table can build a fresh one for
// each case.
struct AdFixture : ::testing::Test, AdWorld {};

TEST(DesktopAdServiceStart, ReadyAfterAShortDelayAndAbsentWhenSwitchedOff) {
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  auto& ads = h.world().Get<DesktopAdService>();
  EXPECT_TRUE(ads.Exists());
  EXPECT_FALSE(ads.IsReady());
  EXPECT_FALSE(ads.HasLoadedAd(AdKind::Rewarded));
  // A refused request returns false and must not call its handler; the return value is the whole
  // answer.
  EXPECT_FALSE(ads.ShowRewardedWithSubstitution(
      nullptr, [](bool) { ADD_FAILURE(); }, "skin_ad"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(ads.IsReady());
  ads.simulation.present = false;
  EXPECT_FALSE(ads.Exists());
  EXPECT_FALSE(ads.IsReady());
  ads.ToggleBanner(true);
  EXPECT_FALSE(ads.bannerVisible());
}

TEST(DesktopAdServiceOutcomes, EveryOutcomeOfBothKinds) {
  // The return value says whether the request was accepted, the handler how it ended. A failed
  // show is accepted and then reports false with no impression, while an advert that is not loaded
  // is refused with no report. Closing early costs the reward, but an interstitial still reports
  // true.
  struct Case {
    AdOutcome outcome;
    AdKind kind;
    bool shown;                 // what the show call returns
    std::vector<bool> results;  // handler calls
    size_t impressions;
  } cases[] = {
      {AdOutcome::Watch, AdKind::Rewarded, true, {true}, 1},
      {AdOutcome::CloseEarly, AdKind::Rewarded, true, {false}, 1},
      {AdOutcome::Watch, AdKind::Interstitial, true, {true}, 1},
      {AdOutcome::CloseEarly, AdKind::Interstitial, true, {true}, 1},
      {AdOutcome::FailToShow, AdKind::Rewarded, true, {false}, 0},
      {AdOutcome::FailToShow, AdKind::Interstitial, true, {false}, 0},
      {AdOutcome::NotLoaded, AdKind::Rewarded, false, {}, 0},
      {AdOutcome::NotLoaded, AdKind::Interstitial, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdOutcomeName(c.outcome)) +
                 (c.kind == AdKind::Rewarded ? " rewarded" : " interstitial"));
    AdWorld f;
    f.ads.simulation.outcome = c.outcome;
    EXPECT_EQ(c.kind == AdKind::Rewarded ? f.Rewarded() : f.Interstitial(), c.shown);
    if (c.shown && c.outcome != AdOutcome::FailToShow) {
      ASSERT_TRUE(f.ads.overlay());
      EXPECT_EQ(f.ads.overlay()->kind, c.kind);
      EXPECT_FALSE(f.ads.HasLoadedAd(AdKind::Rewarded));  // one advert at a time
      // This refused request must leave no trace: the results compared below hold one entry, from
      // the first advert.
      EXPECT_FALSE(f.Rewarded());
    }
    f.h.StepSeconds(10);
    EXPECT_EQ(f.results, c.results);
    EXPECT_EQ(f.paid.size(), c.impressions);
    EXPECT_FALSE(f.ads.overlay());
  }
}

TEST_F(AdFixture, CountdownRunsOnRealTimeAndThePlayerMayCloseEarly) {
  ASSERT_TRUE(Rewarded());
  EXPECT_EQ(ads.overlay()->placement, "bonus_life");
  h.StepFrames(1);  // on screen
  h.world().clock().SetTimeScale(0);
  h.StepFrames(8);  // one real second while game time stands
  ASSERT_TRUE(ads.overlay());
  // Eight frames of 0.125 s make exactly one second. The frame stepped before the time scale
  // changed only put the advert on screen and took nothing off the countdown.
  EXPECT_DOUBLE_EQ(ads.overlay()->secondsLeft, ads.simulation.rewardedSeconds - 1);
  ads.CloseAd();
  // CloseAd reports at once, with no frame in between.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(ads.overlay());
}

TEST_F(AdFixture, SubstitutesTheOtherKindWhenOneIsNotLoaded) {
  ads.simulation.rewardedLoaded = false;
  ASSERT_TRUE(Rewarded());
  EXPECT_EQ(ads.overlay()->kind, AdKind::Interstitial);
  RunUntilClosed();
  EXPECT_EQ(results, std::vector<bool>{true});
  // The impression names the kind that was really shown, not the kind requested.
  EXPECT_EQ(paid.at(0).format, "INTER");

  // Lets the interstitial interval run out. Inside it an interstitial request is refused outright,
  // with no rewarded advert in its place, so the substitution below would not happen.
  h.StepSeconds(30);
  ads.simulation.rewardedLoaded = true;
  ads.simulation.interstitialLoaded = false;
  results.clear();
  ASSERT_TRUE(Interstitial());
  EXPECT_EQ(ads.overlay()->kind, AdKind::Rewarded);
  RunUntilClosed();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdFixture, InterstitialsKeepTheirMinimumIntervalAndSwitch) {
  ASSERT_TRUE(Interstitial());
  RunUntilClosed();
  // Still inside the 30 s interval, which is counted from the showing and not from the closing.
  h.StepSeconds(20);
  EXPECT_FALSE(ads.HasLoadedAd(AdKind::Interstitial));
  EXPECT_TRUE(ads.HasLoadedAd(AdKind::Rewarded));
  EXPECT_FALSE(Interstitial());  // no rewarded stand-in either
  ads.simulation.rewardedLoaded = false;
  EXPECT_FALSE(Rewarded());  // and no interstitial stand-in for a rewarded request
  h.StepSeconds(10);         // 30 s after the first was shown
  EXPECT_TRUE(ads.HasLoadedAd(AdKind::Interstitial));
  ads.simulation.interstitialsEnabled = false;
  EXPECT_FALSE(ads.HasLoadedAd(AdKind::Interstitial));
  EXPECT_FALSE(Interstitial());
  h.StepSeconds(10);
  // The refused requests reported nothing, even later, so the only entry is from the first advert.
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdFixture, DestroyedRequesterGetsNoResultAndTheServiceGoesOn) {
  ASSERT_TRUE(Rewarded());
  h.world().Destroy(requester);
  // The advert runs to its end without its requester; only the report is dropped.
  h.StepSeconds(10);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(ads.overlay());

  bool chained = false;  // a handler may ask for the next advert at once
  // A null requester is accepted and the handler still runs. By then the finished advert must no
  // longer count as showing, or the request made inside the handler would be refused.
  ASSERT_TRUE(ads.ShowRewardedWithSubstitution(
      nullptr,
      [&](bool) { chained = ads.ShowRewardedWithSubstitution(nullptr, nullptr, "skin_ad"); },
      "upgrade_ad"));
  h.StepSeconds(10);
  EXPECT_TRUE(chained);
}

TEST_F(AdFixture, BannerAndRevenueDetails) {
  ads.simulation.revenue = -1;
  ads.ToggleBanner(true);
  // Showing a banner that is already visible is not a second impression, so one payment is
  // expected.
  ads.ToggleBanner(true);
  EXPECT_TRUE(ads.bannerVisible());
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::BottomCenter);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].format, "BANNER");
  EXPECT_EQ(paid[0].revenue, -1);
  EXPECT_EQ(paid[0].networkName, DesktopAdService::kNetworkName);
  ads.ToggleBanner(false);
  EXPECT_FALSE(ads.bannerVisible());

  ads.simulation.revenue = 0.02;
  ASSERT_TRUE(Rewarded());
  // Revenue is reported once the advert is on screen, long before it closes.
  h.StepFrames(1);
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[1].format, "REWARDED");
  EXPECT_EQ(paid[1].adUnitIdentifier, "desktop-rewarded");
  EXPECT_DOUBLE_EQ(paid[1].revenue, 0.02);

  ads.SetUserConsent(true);
  EXPECT_TRUE(ads.userConsent());
}

TEST(AdOutcomeNames, ParseTheCommandLineWords) {
  for (AdOutcome o :
       {AdOutcome::Watch, AdOutcome::CloseEarly, AdOutcome::NotLoaded, AdOutcome::FailToShow})
    EXPECT_EQ(ParseAdOutcome(AdOutcomeName(o)), o);
  EXPECT_EQ(ParseAdOutcome("close-early"), AdOutcome::CloseEarly);
  // Words are matched with their case, and an unknown or empty word gives no value rather than a
  // default outcome.
  EXPECT_FALSE(ParseAdOutcome("Watch"));
  EXPECT_FALSE(ParseAdOutcome(""));
}

}  // namespace
}  // namespace sf
