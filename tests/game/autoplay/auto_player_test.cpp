#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/autoplay/autoplay_session.h"
#include "game/autoplay/visible_view.h"
#include "game/economy/loot.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The autoplay's own three small levels: a base with coins lying about and one barrack to
// build, and two lone enemy soldiers beyond.
class AutoplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.options().contentFolder = std::filesystem::path(SF_GAME_FIXTURES) / "autoplay";
    h_.options().cheats = false;
    h_.BootToGame();
  }
  GameHarness h_;
};

TEST_F(AutoplayFixture, TheViewHoldsWhatIsDrawn) {
  h_.Seconds(2);  // the coins have settled on the floor
  VisibleView view = Look(h_.world());
  ASSERT_TRUE(view.self);
  EXPECT_EQ(view.coinPickups.size(), 12u);
  ASSERT_EQ(view.buildSpots.size(), 1u);
  EXPECT_TRUE(view.upgradeSpots.empty()) << "no barrack stands yet";
  EXPECT_EQ(view.enemies.size(), 2u);
  EXPECT_TRUE(view.army.empty());
  ASSERT_TRUE(view.battleZone);
  EXPECT_TRUE(view.battleZoneWaiting);
  EXPECT_EQ(view.coins, 0);
  for (const SeenButton& b : view.buttons) EXPECT_NE(b.label, "+") << "the cheat button is off";

  // A coin that is not drawn is not seen.
  h_.world().FindObjectOfType<Loot>()->gameObject().SetActive(false);
  EXPECT_EQ(Look(h_.world()).coinPickups.size(), 11u);
}

// From a fresh data folder, the first level as a new player meets it, then the next one
// after pressing the win window's buttons.
TEST_F(AutoplayFixture, WinsTheFixtureLevelsWithinTheirTime) {
  std::vector<std::string> lines;
  AutoplaySession session(h_.world(), 2, 120,
                          [&](const std::string& line) { lines.push_back(line); });
  while (!session.Done() && h_.world().clock().time() < 300) {
    session.BeforeFrame();
    h_.world().Frame();
    session.AfterFrame(0);
  }
  const auto& runs = session.runs().runs();
  ASSERT_EQ(runs.size(), 2u) << session.player().intent();
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].level, static_cast<int>(i) + 1);
    EXPECT_EQ(runs[i].result, "win") << lines[i];
    EXPECT_LT(runs[i].endTime - runs[i].startTime, 90) << lines[i];
    const RunFigures& f = session.figures()[i];
    EXPECT_EQ(f.enemiesKilled, 2) << lines[i];
    EXPECT_GE(f.unitsProduced, 1) << lines[i];
    // The coins lying on the base and the ones the two soldiers drop, and nothing from a
    // cheat; the barrack's price paid out of them.
    EXPECT_LE(f.coinsEarned, 12 + 2 * 3) << lines[i];
    EXPECT_GE(f.coinsSpent, i == 0 ? 12 : 1) << lines[i];
  }
  EXPECT_NE(lines[0].find("level 1: win"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace sf::testing
