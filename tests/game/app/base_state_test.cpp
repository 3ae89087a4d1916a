/*
 * Boots the base game and checks what reaches the player from three sources: the stored stats
 * file, the upgrade panel's announcements and a scripted input run. Each test owns a fresh
 * harness, and whatever is to be read at startup is put in place before the boot. The last test
 * feeds the app's own state dumps back through the script parser, so the two formats must stay in
 * step.
 */
#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "game/app/input_script.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/player_mover.h"
#include "tests/game/base_play_harness.h"

namespace sf {
namespace {

TEST(BaseState, SavedSpeedAndHealthApplyFromTheFirstFrame) {
  struct Case {
    std::string stored;
    float speed;
    int health;
    std::string error;
  };
  // The incomplete record is refused as a whole: its speed of 12.5 is dropped along with the
  // missing health, leaving 8 and 100, just as when no file exists.
  for (const Case& c :
       {Case{R"({"speedPoint": 12.5, "healthPoint": 250, "damagePoint": 0})", 12.5f, 250, ""},
        Case{R"({"speedPoint": 12.5})", 8, 100,
             "missing field \"healthPoint\""},  // the tuning's values
        Case{"", 8, 100, ""}}) {
    testing::GameHarness h;
    if (!c.error.empty()) h.ExpectError(c.error);
    if (!c.stored.empty()) {
      ASSERT_TRUE(WriteFileAtomic(h.dataFolder() / "Player_Stats.json.json", c.stored));
    }
    h.Boot();
    ASSERT_TRUE(h.StepUntil([&] { return PlayerMover::Instance() != nullptr; }, 30));
    h.Frames(1);
    PlayerController* player = PlayerMover::Instance()->GetComponent<PlayerController>();
    EXPECT_EQ(player->MovementSpeed(), c.speed) << c.stored;
    EXPECT_EQ(player->GetPlayerLive()->Health(), c.health) << c.stored;
    // Healing back to the same figure shows that the stored health is also the maximum, not just
    // the starting value.
    player->GetPlayerLive()->GetDamage(30);
    player->GetPlayerLive()->Heal();
    EXPECT_EQ(player->GetPlayerLive()->Health(), c.health);
  }
}

TEST(BaseState, UpgradeAnnouncementsSetSpeedAndRefillHealth) {
  testing::GameHarness h;
  h.BootToGame();
  PlayerController* player = PlayerMover::Instance()->GetComponent<PlayerController>();
  // Hurt first, so that 180 can only come from a refill; adding the raise in maximum to what is
  // left would fall short.
  player->GetPlayerLive()->GetDamage(60);
  UpgradePanel::Instance()->OnSpeedChanged.Raise(11.5f);
  UpgradePanel::Instance()->OnHpChanged.Raise(180);
  EXPECT_EQ(player->MovementSpeed(), 11.5f);
  EXPECT_EQ(player->GetPlayerLive()->Health(), 180);
}

TEST(BaseState, StateDumpShowsBasePlayAndReplaysItsInputLog) {
  testing::GameHarness h;
  h.BootToGame();
  // The steps fall at 0, 0.5 and 1 s, so stopping at 0.8 and again at 1.2 puts two into the first
  // dump and the release into the second.
  testing::ScriptedRun run(
      h, testing::Stick(0, 1, 0) + testing::Tap(0.5, "CheatButton") + testing::Stick(1, 0, 0));
  run.Until(0.8);
  const Json state = h.app().State();
  EXPECT_EQ(state["coins"], 10000);
  EXPECT_EQ(state["camera"], "BASE");
  EXPECT_NEAR(state["player"]["velocity"][0].get<float>(), 8, 1e-3f);
  EXPECT_NEAR(state["player"]["heading"].get<float>(), 90, 1);
  EXPECT_TRUE(state["buildSpots"].is_array());
  EXPECT_TRUE(state["barracks"].is_array());
  run.Until(1.2);

  // Each dump carries only what is new; the dumps joined replay the run.
  std::string lines;
  const Json after = h.app().State();
  // Fewer than three steps here means that the second dump does not repeat the whole log.
  EXPECT_LT(after["inputLog"].size(), 3u);
  for (const Json& dump : {state, after})
    for (const Json& step : dump["inputLog"]) lines += step.dump() + "\n";
  std::string error;
  auto replay = InputScript::Parse(lines, &error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->steps().size(), 3u);
  EXPECT_EQ(replay->steps()[0].stick, Vec2(1, 0));
  EXPECT_EQ(replay->steps()[1].name, "CheatButton");
  EXPECT_EQ(replay->steps()[2].stick, Vec2(0, 0));
}

}  // namespace
}  // namespace sf
