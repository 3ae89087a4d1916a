#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pools.h"
#include "game/combat/bot_state_provider.h"
#include "game/level/game_state_handler.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

using S = CharacterStates;

// Units on the fixture level's ground, far from its base, with one enemy group of their own.
class BotBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    roster = BotStateProvider::Instance();
    ASSERT_TRUE(roster);
  }
  BaseRangeAI& Unit(FractionSide side, Vec3 at, float sight = 6) {
    return StandInUnit(h.world(), "Unit", side, at, 100, sight);
  }
  GameState State() { return GameStateHandler::Instance()->GetGameState(); }

  GameHarness h;
  BotStateProvider* roster = nullptr;
};

struct StateCase {
  const char* name;
  FractionSide side;
  S from;
  bool enemyInSight;   // an enemy soldier 3 m away
  bool groupAlive;     // the level still has a living group (away from the unit)
  bool unitAttacking;  // the unit is in the roster's attack
  S expected;
};

class StateTableTest : public BotBehaviourTest, public ::testing::WithParamInterface<StateCase> {};

// Order matters here: the unit starts, joins the attack if the case asks for it, and only then
// gets its state and target, since starting an attack would overwrite both.
TEST_P(StateTableTest, OneFrameFromEachState) {
  const StateCase& c = GetParam();
  EnemyGroup& far = StandInGroup(h.world(), "Far", Vec3(0, 0, 30), 1);
  const Vec3 home(5, 0, 5);
  BaseRangeAI& unit = Unit(c.side, home);
  // The foe stands 3 m off, within the unit's 6 m sight, but sees only 1 m itself, so it does not
  // react. The far group is about 25.5 m away and stays out of sight.
  if (c.enemyInSight) StandInUnit(h.world(), "Foe", Opposite(c.side), home + Vec3(3, 0, 0), 100, 1);
  h.Frames(1);  // every unit has started
  if (c.unitAttacking) {
    roster->AddBotToList(&unit);
    GameStateHandler::Instance()->ChangeState(GameState::Attack);
  }
  // A point 10 m off keeps a moving unit from arriving in the tested frame. It also differs from
  // the far group's place, so the target check below proves that a new target was chosen.
  unit.ChangeDestinationTarget(home + Vec3(0, 0, 10));
  unit.ChangeState(c.from);
  // Done after the attack has begun, because starting one with no living group would win the level
  // at once.
  if (!c.groupAlive) far.GetComponentInChildren<Live>()->SetHealth(0);
  h.Frames(1);
  EXPECT_EQ(unit.States(), c.expected) << c.name;
  if (c.expected == S::Move) {
    EXPECT_EQ(unit.Target(), far.transform().position()) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Units, StateTableTest,
    ::testing::Values(
        StateCase{"move meets an enemy", FractionSide::Friend, S::Move, true, true, false,
                  S::Attack},
        StateCase{"idle sees an enemy", FractionSide::Enemy, S::Idle, true, true, false, S::Attack},
        StateCase{"attacker without target walks on", FractionSide::Friend, S::Attack, false, true,
                  true, S::Move},
        StateCase{"enemy without target waits", FractionSide::Enemy, S::Attack, false, true, false,
                  S::Idle},
        StateCase{"no enemies left", FractionSide::Friend, S::Attack, false, false, true, S::Idle},
        // A unit on the base has no leading attacker to measure from.
        StateCase{"on the base with no attack", FractionSide::Friend, S::Attack, false, true, false,
                  S::Idle},
        StateCase{"idle stays idle", FractionSide::Friend, S::Idle, false, true, false, S::Idle}),
    [](const ::testing::TestParamInfo<StateCase>& param) {
      // GoogleTest accepts only letters, digits and underscores here, so "idle stays idle" becomes
      // "idle_stays_idle".
      std::string n = param.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(BotBehaviourTest, TheLastEnemyGoneDeclaresTheVictoryAndTheAttackerIdles) {
  EnemyGroup& group = StandInGroup(h.world(), "Group", Vec3(3, 0, 0), 1);
  BaseRangeAI& unit = Unit(FractionSide::Friend, Vec3(0));
  roster->AddBotToList(&unit);
  GameStateHandler::Instance()->ChangeState(GameState::Attack);
  h.Frames(3);
  ASSERT_EQ(unit.States(), S::Attack);
  // The enemy 3 m away was both the unit's target and the last living member of any group, so
  // losing it ends the level.
  group.GetComponentInChildren<Live>()->SetHealth(0);
  h.Frames(2);
  EXPECT_EQ(State(), GameState::Win);
  EXPECT_EQ(unit.States(), S::Idle);
}

TEST_F(BotBehaviourTest, ArrivingWithinStoppingDistanceIdles) {
  // Keeps a living group on the level, far beyond the unit's sight, so neither a fight nor a win
  // disturbs the arrival.
  StandInGroup(h.world(), "Group", Vec3(0, 0, 40), 1);
  BaseRangeAI& unit = Unit(FractionSide::Friend, Vec3(0));
  unit.ChangeState(S::Move);
  unit.ChangeDestinationTarget(Vec3(0.2f, 0, 0));
  h.Frames(1);
  EXPECT_EQ(unit.States(), S::Move) << "0.2 m is beyond the 0.15 slack";
  unit.ChangeDestinationTarget(Vec3(0.1f, 0, 0));
  h.Frames(1);
  EXPECT_EQ(unit.States(), S::Idle);
}

TEST_F(BotBehaviourTest, DeadAndPausedUnitsChangeNothing) {
  BaseRangeAI& unit = Unit(FractionSide::Enemy, Vec3(0));
  StandInUnit(h.world(), "Foe", FractionSide::Friend, Vec3(2, 0, 0), 100, 1);
  h.Frames(1);  // registered with the pause manager
  // Set before pausing: with a foe 2 m away an unpaused unit would leave Idle on its next update,
  // so staying there shows that updates have stopped.
  unit.ChangeState(S::Idle);
  h.world().FindObjectOfType<PauseManager>()->SetPause(true);
  const Quat facing = unit.transform().rotation();
  h.Frames(3);
  EXPECT_EQ(unit.States(), S::Idle) << "paused";
  EXPECT_EQ(unit.transform().rotation(), facing);
  h.world().FindObjectOfType<PauseManager>()->SetPause(false);
  h.Frames(2);
  EXPECT_EQ(unit.States(), S::Attack);
  EXPECT_NE(unit.transform().rotation(), facing) << "turns toward the target";

  unit.OnHealthChanged(0);  // a kill from outside
  EXPECT_FALSE(unit.IsAlive());
  unit.ChangeState(S::Move);
  // Attack is merely the state it had when it died; the change to Move was ignored.
  EXPECT_EQ(unit.States(), S::Attack) << "refused while dead";

  unit.live()->SetHealth(100);  // back silently, resuming from the state it is given next
  unit.ChangeState(S::Idle);
  h.Frames(1);
  EXPECT_EQ(unit.States(), S::Attack) << "updated again";
}

// The foe lies at 90 degrees. Turning a sixth of what remains gives 15 degrees, then 15 + 75 / 6 =
// 27.5, inside the limits below. The steps keep shrinking, so it needs the two seconds to come
// within half a degree.
TEST_F(BotBehaviourTest, TurnsAFractionOfTheRemainingAngleEachFrame) {
  BaseRangeAI& unit = Unit(FractionSide::Enemy, Vec3(0));
  StandInUnit(h.world(), "Foe", FractionSide::Friend, Vec3(3, 0, 0), 100, 1);  // yaw 90
  h.Frames(2);
  const float first = EulerAngles(unit.transform().rotation()).y;
  EXPECT_GT(first, 5);
  EXPECT_LT(first, 45) << "about a sixth of the way per frame, not a snap";
  h.Seconds(2);
  EXPECT_NEAR(EulerAngles(unit.transform().rotation()).y, 90, 0.5f);
}

TEST_F(BotBehaviourTest, LootComesOneItemEveryTenthOfASecondFromTheDeathFrame) {
  auto* pools = h.world().FindObjectOfType<ObjectPools>();
  ASSERT_TRUE(pools);
  h.world().templates().Register("TestLoot", [](GameObject& go) { go.AddComponent<Rigidbody>(); });
  // The pool starts empty, so what it hands out has to be created first; taken() therefore
  // subtracts the available items from the total instead of trusting either number.
  pools->AddPool("TestLoot", "TestLoot", 0);
  BaseRangeAI& unit = Unit(FractionSide::Enemy, Vec3(0, 0, 3));
  // Works on a copy of the unit's data and swaps it in before the first frame, so the unit starts
  // with its loot settings.
  auto data = std::make_shared<NPCData>(unit.Data());
  data->lootCount = 3;
  data->lootPool = "TestLoot";
  unit.botData = data;
  h.Frames(1);
  const auto taken = [&] {
    return pools->totalCount("TestLoot") - pools->availableCount("TestLoot");
  };
  unit.OnHealthChanged(0);
  EXPECT_EQ(taken(), 1u) << "the first item in the frame of the death";
  h.world().FindObjectOfType<PauseManager>()->SetPause(true);  // the routine keeps running
  // Just over one interval of 0.1 s, enough for the second item but not the third.
  h.Seconds(0.11);
  EXPECT_EQ(taken(), 2u);
  h.Seconds(0.5);
  // Half a second has room for five more items, so stopping at three shows that lootCount is the
  // limit.
  EXPECT_EQ(taken(), 3u);
}

}  // namespace
}  // namespace sf::testing
