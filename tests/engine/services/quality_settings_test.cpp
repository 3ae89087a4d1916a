/*
 * Changes quality levels and the list of level names, checking what is refused, what is logged and
 * when subscribers hear of it.
 */
#include "engine/services/quality_settings.h"

#include <gtest/gtest.h>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(QualitySettings, ChangesOnlyToExistingLevelsAndTellsOnChange) {
  testing::HeadlessHarness h;
  auto& quality = h.world().Get<QualitySettings>();
  std::vector<int> changes;
  quality.OnLevelChanged.Subscribe([&](int l) { changes.push_back(l); });
  EXPECT_EQ(quality.currentLevel(), 1);
  EXPECT_TRUE(quality.SetLevel(0));
  // Setting the current level again succeeds but raises no event, which is why changes holds a
  // single 0.
  EXPECT_TRUE(quality.SetLevel(0));
  EXPECT_FALSE(quality.SetLevel(2));
  EXPECT_FALSE(quality.SetLevel(-1));
  EXPECT_EQ(quality.currentName(), "Low");
  EXPECT_EQ(changes, std::vector<int>{0});

  EXPECT_FALSE(quality.SetLevels({}, 0));
  // The current index must lie below the number of names: 3 names allow 0 to 2.
  EXPECT_FALSE(quality.SetLevels({"Low", "Medium", "High"}, 3));
  EXPECT_TRUE(quality.SetLevels({"Low", "Medium", "High"}, 2));
  EXPECT_EQ(quality.currentName(), "High");
  h.ExpectError("Quality level 2 refused");
  h.ExpectError("Quality level -1 refused");
  h.ExpectError("Quality levels refused: 0 names");
  h.ExpectError("Quality levels refused: 3 names, current 3");
}

}  // namespace
}  // namespace sf
