/*
 * Plants a stored player record with an unusable full health, boots the game on it and checks that
 * the tuned health is used and the file is renamed with a .corrupt ending.
 */
#include "game/player/player_stats.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/file_io.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(PlayerStats, AStoredFullHealthOfZeroOrBelowIsSetAsideAndTheTuningUsed) {
  for (int stored : {0, -40}) {
    GameHarness h;
    // The doubled ending is right: the saver appends .json even to a name that already ends in it.
    h.ExpectError(R"(Player_Stats.json.json is damaged (field "healthPoint" is out of range))");
    const auto file = h.dataFolder() / "Player_Stats.json.json";
    // The record has to be on disk before BootToGame, because it is read during the boot.
    ASSERT_TRUE(WriteFileAtomic(
        file, fmt::format(R"({{"speedPoint": 7, "healthPoint": {}, "damagePoint": 3}})", stored)));
    h.BootToGame();
    PlayerController* player = h.world().FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    const int tuning = player->Data().healthPoint;
    // Without a positive tuning value, the checks below could not tell the fallback from the
    // stored 0.
    ASSERT_GT(tuning, 0);
    EXPECT_EQ(player->GetPlayerLive()->Health(), tuning) << stored;
    EXPECT_FALSE(player->GetPlayerLive()->IsDead()) << stored;
    EXPECT_EQ(player->GetPlayerLive()->FullHealth(), tuning) << stored;
    EXPECT_FALSE(std::filesystem::exists(file)) << stored;
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt")) << stored;
  }
}

}  // namespace
}  // namespace sf::testing
