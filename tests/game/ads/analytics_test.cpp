/*
 * Checks the counters of fallen units and the event sent for a rating. Both tests use a headless
 * harness and call the code directly, then read the counters or the analytics service's list of
 * events.
 */
#include "game/ads/analytics.h"

#include <gtest/gtest.h>

#include "game/ads/game_statistic.h"
#include "tests/game/analytics_probe.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

TEST(GameStatistic, CountsEachKindAndIgnoresOthers) {
  HeadlessHarness h;
  auto& stats = h.world().CreateObject("GameStatistic").AddComponent<GameStatistic>();
  // The casts give values just outside the three known kinds; of six calls four are counted, as 2,
  // 1 and 1.
  for (DeadType t : {DeadType::Stickman, DeadType::Stickman, DeadType::Vehicle, DeadType::Tower,
                     static_cast<DeadType>(3), static_cast<DeadType>(-1)})
    stats.AddToStatistic(t);
  EXPECT_EQ(stats.StickmanDied(), 2);
  EXPECT_EQ(stats.VehicleDied(), 1);
  EXPECT_EQ(stats.TowerDied(), 1);
}

TEST(Analytics, TheRatingAnswerIsSentAtOnce) {
  HeadlessHarness h;
  Analytics::RateUs(4);
  const auto& events = h.world().Get<AnalyticsService>().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "rate_us");
  EXPECT_EQ(LastParameters(h.world()), R"({"show_reason":"new_player","rate_result":4})");
  // An empty buffer shows that the event was sent and is not waiting for a later batch.
  EXPECT_EQ(h.world().Get<AnalyticsService>().buffered(), 0u);
}

}  // namespace
}  // namespace sf::testing
