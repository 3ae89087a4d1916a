#include <gtest/gtest.h>

#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/player_weapon_handler.h"
#include "tests/game/base_play_harness.h"
#include "tests/game/fixture_content.h"

namespace sf::testing {
namespace {

// The second fixture level with an outpost of two soldiers and a tank ahead of the base and
// no barrack built: the player drives toward it, stops within the guns' reach and beyond the
// enemies' own, and the tank's guns alone take the outpost.
TEST(PlayerClearsLevel, TheTanksGunsAloneTakeTheOutpostAndWinTheLevel) {
  FixtureContent content;
  content.SetEnemyGroups("fixture_2.json", R"([{"name": "Outpost", "position": [0, 0, 14],
    "isTutor": false, "members": [{"unit": "Enemy Soldier", "position": [-2, 0, 0]},
                                  {"unit": "Enemy Soldier", "position": [2, 0, 0]},
                                  {"unit": "Enemy Tank", "position": [0, 0, 2]}]}])");
  GameHarness h;
  content.PlayLevel(h, 2);
  GameStateHandler* state = GameStateHandler::Instance();
  EnemyHandler* enemies = h.world().FindObjectOfType<EnemyHandler>();
  PlayerController* player = h.world().FindObjectOfType<PlayerController>();
  ASSERT_TRUE(state && enemies && player);
  ASSERT_EQ(enemies->Groups().size(), 1u);
  auto* guns = player->GetComponentInChildren<PlayerWeaponHandler>();
  ASSERT_NE(guns, nullptr);
  EXPECT_FALSE(guns->CheckDistance()) << "the outpost starts out of reach";

  ScriptedRun run(h, Stick(0, 0, 1) + Stick(1.5, 0, 0));
  run.Until(1.6);
  EXPECT_TRUE(guns->CheckDistance());
  ASSERT_TRUE(h.StepUntil([&] { return state->GetGameState() == GameState::Win; }, 60))
      << h.app().State().dump();
  EXPECT_EQ(enemies->BotsCount(), 0);
  EXPECT_EQ(enemies->Groups()[0]->EnemyCount(), 0);
  EXPECT_TRUE(BotStateProvider::Instance()->Units().empty()) << "no army took part";
  EXPECT_FALSE(player->GetPlayerLive()->IsDead());
  EXPECT_EQ(h.log().Count("All Enemy Dead !"), 1u);
}

// The tank's health sits on the body of its tier, below the root that its hull collides with:
// an enemy in reach still sees that body and its shots still hurt it.
TEST(PlayerClearsLevel, AnEnemyInReachShootsThePlayersTank) {
  FixtureContent content;
  content.SetEnemyGroups("fixture_2.json", R"([{"name": "Guard", "position": [0, 0, -12],
    "isTutor": false, "members": [{"unit": "Enemy Tank", "position": [0, 0, 0]}]}])");
  GameHarness h;
  content.PlayLevel(h, 2);
  PlayerController* player = h.world().FindObjectOfType<PlayerController>();
  ASSERT_TRUE(player && player->GetPlayerLive());
  PlayerLive& live = *player->GetPlayerLive();
  const int full = live.Health();
  EXPECT_TRUE(h.StepUntil([&] { return live.Health() < full; }, 10)) << h.app().State().dump();
}

}  // namespace
}  // namespace sf::testing
