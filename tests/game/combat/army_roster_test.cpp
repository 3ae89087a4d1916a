#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/combat/bot_state_provider.h"
#include "game/level/game_state_handler.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

using S = CharacterStates;

class ArmyRosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    roster = BotStateProvider::Instance();
    ASSERT_TRUE(roster);
    roster->OnUnitPositionCleared.Subscribe([this] { ++cleared; });
    roster->OnAllSupportsDead.Subscribe([this] { ++wipedOut; });
  }
  // Sight is only 1 m, so these units do not pick up the distant groups and their movement shows
  // the roster's orders alone.
  BaseRangeAI& Waiting(Vec3 at) {
    BaseRangeAI& unit = StandInUnit(h.world(), "Soldier", FractionSide::Friend, at, 100, 1);
    roster->AddBotToList(&unit);
    return unit;
  }
  // The frame before the change lets units added just now start first.
  void StartAttack() {
    h.Frames(1);
    GameStateHandler::Instance()->ChangeState(GameState::Attack);
  }
  std::string Counter() { return h.world().Find("AliveCountText")->GetComponent<Text>()->text; }
  GameState State() { return GameStateHandler::Instance()->GetGameState(); }

  GameHarness h;
  BotStateProvider* roster = nullptr;
  int cleared = 0, wipedOut = 0;
};

// The leader at x 10 is 20 m from the east group and about 31.6 m from the north one, so all go
// east, although the second unit is only about 14.1 m from the north group.
TEST_F(ArmyRosterTest, TheAttackTakesTheLivingBaseUnitsToTheGroupNearestTheLeader) {
  StandInGroup(h.world(), "North", Vec3(0, 0, 30), 1);
  EnemyGroup& east = StandInGroup(h.world(), "East", Vec3(30, 0, 0), 1);
  StandInGroup(h.world(), "EastTie", Vec3(0, 0, -30) + Vec3(30, 0, 30), 1);  // same place
  BaseRangeAI& leader = Waiting(Vec3(10, 0, 0));
  BaseRangeAI& second = Waiting(Vec3(-10, 0, 20));  // nearer the north group itself
  BaseRangeAI& diedAtHome = Waiting(Vec3(0, 0, -10));
  h.Frames(1);
  diedAtHome.OnHealthChanged(0);
  StartAttack();

  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(roster->BotsOnBase().empty());
  ASSERT_EQ(roster->Units().size(), 2u);
  EXPECT_EQ(roster->Units()[0].Get(), &leader);
  EXPECT_EQ(Counter(), "2 ALIVE");
  for (BaseRangeAI* unit : {&leader, &second}) {
    EXPECT_EQ(unit->States(), S::Move);
    EXPECT_EQ(unit->Target(), east.transform().position()) << "the earlier of two at one distance";
  }

  leader.OnHealthChanged(0);
  EXPECT_EQ(Counter(), "1 ALIVE");
  // The second unit now measures for itself: about 14.1 m to the north group against 44.7 m to the
  // east.
  EXPECT_EQ(roster->GetClosestEnemyGroup()->position(), Vec3(0, 0, 30)) << "the next unit leads";
  second.OnHealthChanged(0);
  EXPECT_EQ(Counter(), "0 ALIVE");
  EXPECT_EQ(wipedOut, 1) << "a unit that died on the base never counted";
  EXPECT_EQ(State(), GameState::Attack);
  // Groups are still alive, but with no attacker left there is nobody to measure from, so the
  // answer is null.
  EXPECT_EQ(roster->GetClosestEnemyGroup(), nullptr);

  BaseRangeAI& late = Waiting(Vec3(0, 0, -10));
  h.Frames(2);
  EXPECT_EQ(roster->BotsOnBase().size(), 1u) << "waits for the next attack";
  EXPECT_NE(late.States(), S::Move);
}

TEST_F(ArmyRosterTest, AnAttackWithNobodySendsNobodyAndAnEmptyBattlefieldIsWon) {
  StartAttack();
  EXPECT_EQ(Counter(), "0 ALIVE");
  EXPECT_EQ(cleared, 1);
  // No frame runs after the change to Attack, so the win is declared within that call and does not
  // wait for the timed check.
  EXPECT_EQ(State(), GameState::Win) << "no group has a living member";
}

TEST_F(ArmyRosterTest, ALevelWithoutEnemiesIsWonAtTheFirstCheck) {
  // The fixture level has no groups; the checks run every 1.5 s from the start.
  h.Seconds(BotStateProvider::CHECK_INTERVAL - 0.1);
  EXPECT_EQ(State(), GameState::Game);
  h.Seconds(0.2);
  EXPECT_EQ(State(), GameState::Win);
}

TEST_F(ArmyRosterTest, EveryCheckSendsTheArmyOnAndFightersReturnToTheirFight) {
  EnemyGroup& near = StandInGroup(h.world(), "Near", Vec3(0, 0, 30), 1);
  StandInGroup(h.world(), "Far", Vec3(-30, 0, 40), 1);  // beyond the player's turret
  BaseRangeAI& idle = Waiting(Vec3(0, 0, 10));
  BaseRangeAI& fighter = Waiting(Vec3(10, 0, 10));
  // This foe belongs to no group, so it keeps the fighter busy without being a place the army can
  // be sent to.
  StandInUnit(h.world(), "Foe", FractionSide::Enemy, Vec3(11, 0, 10), 100, 1);
  StartAttack();
  h.Frames(2);
  ASSERT_EQ(fighter.States(), S::Attack);
  idle.ChangeState(S::Idle);  // as if it had arrived
  // Kills the group's only member, which leaves the far group as the one living destination.
  near.GetComponentInChildren<Live>()->SetHealth(0);

  h.StepUntil([&] { return idle.States() == S::Move; }, BotStateProvider::CHECK_INTERVAL);
  EXPECT_EQ(idle.States(), S::Move);
  EXPECT_EQ(idle.Target(), Vec3(-30, 0, 40)) << "the nearest group that still lives";
  // The check redirects a fighting unit too; it sets off and turns back to its foe on the next
  // update.
  EXPECT_EQ(fighter.Target(), Vec3(-30, 0, 40));
  h.Frames(1);
  EXPECT_EQ(fighter.States(), S::Attack) << "its detector still has a target";
}

}  // namespace
}  // namespace sf::testing
