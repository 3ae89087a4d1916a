/*
 * Boots the game on four fixture levels and checks which level follows which and what the stored
 * prefs hold afterwards. Apart from the clamping test, which builds its own harnesses, the tests
 * share one pattern: boot, ask the level manager for a change, step until the reload is done, then
 * read the current level. The prefs change with the request, so some tests read them without
 * waiting for the reload.
 */
#include "game/level/levels_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/services/analytics_service.h"
#include "engine/storage/json_record.h"
#include "engine/storage/storage.h"
#include "game/core/level.h"
#include "game/save/stored_prefs.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The fallback of -99 marks a key that was not written, so a missing key cannot pass for a real
// level or count.
int32_t Stored(const char* key) { return StoredPrefs::GetInt(key, -99); }

class LevelsManagerTest : public ::testing::Test {
 protected:
  LevelsManager& levels() { return *LevelsManager::Instance(); }
  // Completes the current level through the win button path and waits for the reload.
  void CompleteAndReload() {
    levels().LoadNextLevel();
    ASSERT_TRUE(h.StepUntilReloaded());
  }
  GameHarness h;
};

TEST_F(LevelsManagerTest, LevelEventsCountTheRunsWonAcrossTheLoop) {
  h.BootToGame();
  std::vector<std::string> starts;
  // Walks back from the newest event, so the first match is the latest start. The fields are
  // parsed from the serialized line, which covers the output format too.
  const auto lastStart = [&] {
    const auto& events = h.world().Get<AnalyticsService>().events();
    for (auto e = events.rbegin(); e != events.rend(); ++e)
      if (e->name == "level_start") {
        const Json p = Json::parse(AnalyticsService::ToLine(*e))["parameters"];
        return fmt::format("{} {} {} {}", p["level_number"].get<int>(),
                           p["level_name"].get<std::string>(), p["level_count"].get<int>(),
                           p["level_loop"].get<int>());
      }
    return std::string("none");
  };
  starts.push_back(lastStart());
  for (int i = 0; i < 5; ++i) {
    CompleteAndReload();
    starts.push_back(lastStart());
  }
  // Each entry holds number, name, count and loop. From the fifth start the map goes back to
  // Fixture3, yet number and count run on to 5 and 6.
  EXPECT_EQ(starts, (std::vector<std::string>{"1 01_Fixture1 1 0", "2 02_Fixture2 2 0",
                                              "3 03_Fixture3 3 0", "4 04_Fixture4 4 1",
                                              "5 05_Fixture3 5 1", "6 06_Fixture4 6 1"}));
}

TEST_F(LevelsManagerTest, SequenceRunsToTheLastLevelThenLoopsFromThree) {
  h.BootToGame();
  EXPECT_EQ(levels().CurrentLevel()->levelData.mapName, "Fixture1");
  std::vector<int> played{levels().CurrentLevelNumber()};
  for (int i = 0; i < 6; ++i) {
    CompleteAndReload();
    played.push_back(levels().CurrentLevelNumber());
    EXPECT_EQ(levels().CurrentLevel()->levelData.mapName,
              "Fixture" + std::to_string(played.back()));
  }
  EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 3, 4, 3}));
  // The count starts from 1, so six wins store 7.
  EXPECT_EQ(Stored("CompletedLevels"), 7);
  EXPECT_EQ(Stored("LoopNumber"), 3);
}

TEST_F(LevelsManagerTest, CompletingTheFirstLevelStoresItsKeysAndTheyOutliveTheProcess) {
  h.BootToGame();
  EXPECT_FALSE(StoredPrefs::HasKey("CurrentLevel"));
  CompleteAndReload();
  // Restarting before the reads means the values have to come back from storage.
  h.Restart();
  EXPECT_EQ(Stored("CurrentLevel"), 2);
  EXPECT_EQ(Stored("CompletedLevels"), 2);
  EXPECT_FALSE(StoredPrefs::HasKey("LoopNumber"));
  EXPECT_NE(h.FileText("prefs.json").find("\"CurrentLevel\": 2"), std::string::npos);
}

TEST_F(LevelsManagerTest, AForcedCompletionCountsOnce) {
  h.BootToGame();
  levels().CompleteLevelForced();
  // The forced call has already completed the level, so this one must leave both keys at 2 instead
  // of moving them to 3.
  levels().LoadNextLevel();
  EXPECT_EQ(Stored("CurrentLevel"), 2);
  EXPECT_EQ(Stored("CompletedLevels"), 2);
  ASSERT_TRUE(h.StepUntilReloaded());
  EXPECT_EQ(levels().CurrentLevelNumber(), 2);
  EXPECT_FALSE(levels().forcedLevel) << "a reload starts afresh";
}

TEST_F(LevelsManagerTest, LoadLevelIndexAddsTheIndexToTheCompletedCount) {
  h.options().level = 2;
  h.BootToGame();
  StoredPrefs::SetInt("CompletedLevels", 4);
  levels().LoadLevelIndex(5);
  EXPECT_EQ(Stored("CurrentLevel"), 3);
  // The stored 4 grows by 4 for an index of 5, one short of the plain sum.
  EXPECT_EQ(Stored("CompletedLevels"), 8);
}

TEST_F(LevelsManagerTest, StoredNumbersOutsideTheListAreClamped) {
  struct Case {
    int32_t stored;
    int32_t played;
  };
  // Too high is pulled back to one short of the end, as the game always did.
  for (const Case c : {Case{4 + 5, 3}, Case{5, 3}, Case{0, 1}, Case{-7, 1}}) {
    SCOPED_TRACE(c.stored);
    GameHarness run;
    run.Boot();
    // Written after the boot but before the run enters the game, so that the first level load
    // meets this number.
    run.world().Get<Storage>().prefs().SetInt("CurrentLevel", c.stored);
    ASSERT_TRUE(run.StepUntil([&] { return run.InGame(); }, 30));
    run.Frames(2);
    ASSERT_NE(LevelsManager::Instance()->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelsManager::Instance()->CurrentLevel()->levelData.mapName,
              "Fixture" + std::to_string(c.played));
    // The corrected number is also written back: a stored 9 becomes 3 and -7 becomes 1.
    EXPECT_EQ(Stored("CurrentLevel"), c.played);
  }
}

TEST_F(LevelsManagerTest, RestartKeepsProgressWhateverTheAdFlag) {
  h.options().level = 3;
  h.BootToGame();
  for (bool showAd : {true, false}) {
    levels().RestartLevel(showAd);
    ASSERT_TRUE(h.StepUntilReloaded());
    EXPECT_EQ(levels().CurrentLevelNumber(), 3);
    EXPECT_EQ(Stored("CompletedLevels"), -99);
  }
}

TEST_F(LevelsManagerTest, ADelayedNextLevelIsCalledByNameAfterTheDelay) {
  h.BootToGame();
  levels().LoadNextLevel(2.0f);
  h.Seconds(1.9);
  EXPECT_FALSE(StoredPrefs::HasKey("CurrentLevel"));
  h.Seconds(0.2);
  EXPECT_EQ(Stored("CurrentLevel"), 2);
}

TEST_F(LevelsManagerTest, DelayedRestartWaitsWallClockThenTheRestartDelay) {
  h.BootToGame();
  const double start = h.world().clock().wallTime();
  levels().RestartLevel(0.5f, false);
  ASSERT_TRUE(h.StepUntilReloaded());
  // The 0.5 s passed in comes first, then a restart delay of 1 s. Only a lower bound is checked,
  // as whole frames can lengthen the wait.
  EXPECT_GE(h.world().clock().wallTime() - start, 0.5 + 1.0);
}

}  // namespace
}  // namespace sf::testing
