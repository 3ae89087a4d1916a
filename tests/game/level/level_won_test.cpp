#include <gtest/gtest.h>

#include "game/battle/start_battle_area.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/content/level_catalog.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "game/player/player_mover.h"
#include "tests/game/fixture_content.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Plays the level as a player plays it: coins from the cheat button, every barrack built,
// its units sent by the start zone, and sent again whenever an attack is wiped out, until
// the level is won or `maxAttacks` attacks have gone. Answers the attacks sent.
int PlayWithTheArmy(GameHarness& h, int maxAttacks) {
  GameStateHandler* state = GameStateHandler::Instance();
  BotStateProvider* roster = BotStateProvider::Instance();
  StartBattleArea* zone = h.world().FindObjectOfType<StartBattleArea>();
  EXPECT_TRUE(state && roster && zone);
  if (!state || !roster || !zone) return 0;
  Transform& player = PlayerMover::Instance()->transform();
  for (BarracksBuilder* spot : h.world().FindObjectsOfType<BarracksBuilder>()) {
    while (CoinWallet::Instance()->Coins() < spot->prise) h.Tap("CheatButton");
    player.SetPosition(spot->transform().position());
    EXPECT_TRUE(h.StepUntil([&] { return spot->IsBuilded(); }, 30)) << "the barrack never stood";
  }
  player.SetPosition(zone->transform().position() + Vec3(0, 0, -12));
  EXPECT_TRUE(h.StepUntil([&] { return !roster->BotsOnBase().empty(); }, 30))
      << "the barracks produced no army";

  int attacks = 0;
  const auto won = [&] { return state->GetGameState() == GameState::Win; };
  while (!won() && attacks < maxAttacks) {
    if (!roster->BotsOnBase().empty() && !zone->BotsInAttack()) {
      player.SetPosition(zone->transform().position());
      EXPECT_TRUE(h.StepUntil([&] { return zone->BotsInAttack(); }, 5)) << "no attack started";
      ++attacks;
      // The last enemy may have fallen with the last unit of the attack before: the 1.5 s
      // check then finds the level won while the bar fills, and no attack is sent.
      if (won()) break;
      EXPECT_TRUE(roster->BotsOnBase().empty());
      EXPECT_FALSE(roster->Units().empty());
      player.SetPosition(zone->transform().position() + Vec3(0, 0, -12));
    }
    h.StepUntil([&] { return won() || !zone->BotsInAttack(); }, 60);
  }
  return attacks;
}

// The second fixture level with a small enemy outpost in front of the base.
TEST(LevelWon, TheBarracksArmyClearsTheEnemyAndWinsTheLevel) {
  FixtureContent content;
  content.SetEnemyGroups("fixture_2.json", R"([{"name": "Outpost", "position": [0, 0, 18],
    "isTutor": false, "members": [{"unit": "Enemy Soldier", "position": [-1.5, 0, 0]},
                                  {"unit": "Enemy Soldier", "position": [1.5, 0, 0]}]}])");
  GameHarness h;
  content.PlayLevel(h, 2);
  EnemyHandler* enemies = h.world().FindObjectOfType<EnemyHandler>();
  ASSERT_TRUE(enemies);
  ASSERT_EQ(enemies->Groups().size(), 1u);
  EnemyGroup& outpost = *enemies->Groups()[0];
  EXPECT_EQ(outpost.EnemyCount(), 2);

  const int attacks = PlayWithTheArmy(h, 5);
  ASSERT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Win)
      << attacks << " attacks did not take the outpost: " << h.app().State().dump();
  EXPECT_EQ(outpost.EnemyCount(), 0);
  for (const auto& enemy : outpost.Enemies()) EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(enemies->BotsCount(), 0);
  EXPECT_EQ(h.log().Count("All Enemy Dead !"), 1u);
  EXPECT_EQ(h.app().State()["groups"][0]["living"], 0);
}

// Every shipped level, towers and snipers included, falls to its own barracks' army.
class ShippedLevelWon : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelWon, ByTheArmyOfItsBarracks) {
  GameHarness h;
  h.options().contentFolder = std::filesystem::path(STEELFRONT_SOURCE_DIR) / "data";
  h.options().level = GetParam();
  h.BootToGame();
  ASSERT_EQ(LevelsManager::Instance()->CurrentLevelNumber(), GetParam());
  // Every member counts, a tower by its gunner: the level is not won while one stands.
  const LevelLayout& layout =
      h.world().Get<LevelCatalog>().levels()[static_cast<size_t>(GetParam() - 1)];
  const auto& groups = h.world().FindObjectOfType<EnemyHandler>()->Groups();
  ASSERT_EQ(groups.size(), layout.enemyGroups.size());
  for (size_t i = 0; i < groups.size(); ++i)
    EXPECT_EQ(groups[i]->EnemyCount(), static_cast<int>(layout.enemyGroups[i].members.size()))
        << layout.enemyGroups[i].name;
  const int attacks = PlayWithTheArmy(h, 12);
  ASSERT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Win)
      << attacks << " attacks did not clear level " << GetParam() << ": " << h.app().State().dump();
  for (EnemyGroup* group : h.world().FindObjectOfType<EnemyHandler>()->Groups())
    EXPECT_EQ(group->EnemyCount(), 0) << group->name();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelWon, ::testing::Range(1, 9));

}  // namespace
}  // namespace sf::testing
