/*
 * Plays haptic patterns and checks the service's record of them, the callback to subscribers and
 * the limit on how many plays are remembered.
 */
#include "engine/services/haptics.h"

#include <gtest/gtest.h>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(Haptics, RecordsEachPatternWithItsTimeAndTellsTheClient) {
  testing::HeadlessHarness h{WorldOptions{.frameDt = 0.5}};
  auto& haptics = h.world().Get<Haptics>();
  std::vector<HapticType> rumbled;
  haptics.OnPlayed.Subscribe([&](HapticType t) { rumbled.push_back(t); });
  haptics.Play(HapticType::Success);
  h.StepFrames(2);
  haptics.Play(HapticType::LightImpact);
  ASSERT_EQ(haptics.played().size(), 2u);
  EXPECT_EQ(haptics.played()[1].type, HapticType::LightImpact);
  // Two frames of 0.5 s passed between the plays, so the second is stamped 1.0.
  EXPECT_DOUBLE_EQ(haptics.played()[1].time, 1.0);
  EXPECT_EQ(rumbled, (std::vector<HapticType>{HapticType::Success, HapticType::LightImpact}));
  EXPECT_EQ(HapticName(HapticType::Failure), "failure");
}

TEST(Haptics, ALongRunKeepsOnlyTheLatestPlays) {
  testing::HeadlessHarness h;
  auto& haptics = h.world().Get<Haptics>();
  for (size_t i = 0; i < 5 * Haptics::kPlaysKept; ++i) {
    haptics.Play(i % 2 ? HapticType::Failure : HapticType::Success);
    // Checked after each play, because the list may grow past kPlaysKept but not past twice that
    // number at any moment.
    ASSERT_LE(haptics.played().size(), 2 * Haptics::kPlaysKept);
  }
  // A pattern not used in the loop, so finding it last proves that trimming drops old plays and
  // not new ones.
  haptics.Play(HapticType::LightImpact);
  ASSERT_GE(haptics.played().size(), Haptics::kPlaysKept);
  EXPECT_EQ(haptics.played().back().type, HapticType::LightImpact);
}

}  // namespace
}  // namespace sf
