#include <gtest/gtest.h>

#include "game/battle/start_battle_area.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_mover.h"
#include "tests/game/fixture_content.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The second fixture level with a small enemy outpost in front of the base, played as a
// player plays it: coins from the cheat button, a barrack built, its units sent by the start
// zone, and sent again whenever an attack is wiped out, until the outpost falls.
TEST(LevelWon, TheBarracksArmyClearsTheEnemyAndWinsTheLevel) {
  FixtureContent content;
  content.SetEnemyGroups("fixture_2.json", R"([{"name": "Outpost", "position": [0, 0, 18],
    "isTutor": false, "members": [{"unit": "Enemy Soldier", "position": [-1.5, 0, 0]},
                                  {"unit": "Enemy Soldier", "position": [1.5, 0, 0]}]}])");
  GameHarness h;
  content.PlayLevel(h, 2);
  GameStateHandler* state = GameStateHandler::Instance();
  BotStateProvider* roster = BotStateProvider::Instance();
  EnemyHandler* enemies = h.world().FindObjectOfType<EnemyHandler>();
  StartBattleArea* zone = h.world().FindObjectOfType<StartBattleArea>();
  BarracksBuilder* spot = h.world().FindObjectOfType<BarracksBuilder>();
  ASSERT_TRUE(state && roster && enemies && zone && spot);
  ASSERT_EQ(enemies->Groups().size(), 1u);
  EnemyGroup& outpost = *enemies->Groups()[0];
  EXPECT_EQ(outpost.EnemyCount(), 2);
  Transform& player = PlayerMover::Instance()->transform();

  h.Tap("CheatButton");
  EXPECT_GE(CoinWallet::Instance()->Coins(), spot->prise);
  player.SetPosition(spot->transform().position());
  ASSERT_TRUE(h.StepUntil([&] { return spot->IsBuilded(); }, 30)) << "the barrack never stood";
  player.SetPosition(spot->transform().position() + Vec3(0, 0, -6));
  ASSERT_TRUE(h.StepUntil([&] { return !roster->BotsOnBase().empty(); }, 30))
      << "the barrack produced no army";

  int attacks = 0;
  const auto won = [&] { return state->GetGameState() == GameState::Win; };
  while (!won() && attacks < 5) {
    if (!roster->BotsOnBase().empty() && !zone->BotsInAttack()) {
      player.SetPosition(zone->transform().position());
      ASSERT_TRUE(h.StepUntil([&] { return zone->BotsInAttack(); }, 5)) << "no attack started";
      ++attacks;
      EXPECT_TRUE(roster->BotsOnBase().empty());
      EXPECT_FALSE(roster->Units().empty());
      player.SetPosition(zone->transform().position() + Vec3(0, 0, -6));
    }
    h.StepUntil([&] { return won() || !zone->BotsInAttack(); }, 60);
  }
  ASSERT_TRUE(won()) << attacks << " attacks did not take the outpost: " << h.app().State().dump();
  EXPECT_EQ(outpost.EnemyCount(), 0);
  for (const auto& enemy : outpost.Enemies()) EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(enemies->BotsCount(), 0);
  EXPECT_EQ(h.log().Count("All Enemy Dead !"), 1u);
  EXPECT_EQ(h.app().State()["groups"][0]["living"], 0);
}

}  // namespace
}  // namespace sf::testing
