/*
 * Boots the whole game on a level without groups, adds groups around the player, and checks how
 * their deaths lead to victory, how far bodies are hidden, and where the enemy arrow points. Two
 * paths lead to a win: the handler counts cleared groups down and wins on the last death, and the
 * roster checks periodically for living enemies. The logged line tells the two apart, since only
 * the handler writes it. Groups are placed relative to the player, and most tests step a frame
 * before reading the handler.
 */
#include <gtest/gtest.h>

#include "engine/pool/object_pools.h"
#include "game/combat/ballistic_projectile.h"
#include "game/combat/bot_state_provider.h"
#include "game/core/i_way_pointer.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Its count in the log shows whether the handler declared the victory, and that it did so no more
// than once.
constexpr const char* ALL_DEAD = "All Enemy Dead !";

// Records what the enemy arrow is told.
struct PointerProbe : IWayPointer {
  void SetTarget(GameObject* newTarget) override {
    ++calls;
    target = newTarget;
  }
  // Counted apart from the target, so that aiming again at the same group still shows.
  int calls = 0;
  GameObject* target = nullptr;
};

class EnemyGroupsTest : public ::testing::Test {
 protected:
  // The level must be chosen before the boot, and the objects can be looked up only after it. The
  // win counter is subscribed before any test adds a group.
  void SetUp() override {
    h.options().level = 2;  // a fixture level without groups of its own
    h.BootToGame();
    handler = h.world().FindObjectOfType<EnemyHandler>();
    state = GameStateHandler::Instance();
    player = h.world().FindObjectOfType<PlayerController>();
    ASSERT_TRUE(handler && state && player);
    state->OnWinned.Subscribe([this] { ++winned; });
  }
  // A group `distance` metres from the player along +z.
  template <class G = EnemyGroup>
  G& Group(const std::string& name, float distance, int members) {
    return StandInGroup<G>(h.world(), name, PlayerAt() + Vec3(0, 0, distance), members);
  }
  Vec3 PlayerAt() { return player->transform().position(); }
  // Reports zero health straight to each member, without a shot. It may run on a group that is
  // already partly dead: the repeated zero for a dead member must not count as a second death.
  static void Kill(EnemyGroup& group) {
    for (const auto& bot : group.Enemies())
      if (bot) bot->OnHealthChanged(0);
  }
  GameState State() { return state->GetGameState(); }

  GameHarness h;
  EnemyHandler* handler = nullptr;
  GameStateHandler* state = nullptr;
  PlayerController* player = nullptr;
  int winned = 0;
};

// Follows the countdown through two groups of two, checking the order of the win and its log line
// as well as the totals.
TEST_F(EnemyGroupsTest, TheLastDeathOfTheLastGroupWinsInThatFrame) {
  EnemyGroup& first = Group("First", 40, 2);
  EnemyGroup& last = Group("Last", 50, 2);
  h.Frames(1);
  ASSERT_EQ(handler->Groups(), (std::vector<EnemyGroup*>{&first, &last}));
  // BotsCount counts groups, not bots: four members in two groups give 2, and it drops by one when
  // a whole group is cleared.
  EXPECT_EQ(handler->BotsCount(), 2);
  int firstCleared = 0;
  // Adds one only if the event also names the right group.
  first.AllEnemyDead.Subscribe([&](EnemyGroup& g) { firstCleared += &g == &first; });

  first.Enemies()[0]->OnHealthChanged(0);
  EXPECT_EQ(first.EnemyCount(), 1);
  EXPECT_EQ(firstCleared, 0);
  Kill(first);
  EXPECT_EQ(firstCleared, 1);
  EXPECT_EQ(handler->BotsCount(), 1);
  EXPECT_EQ(handler->Groups().size(), 2u) << "a cleared group stays listed";

  // Starts as true, so the check below fails if the event never comes, as well as if the line is
  // written too early.
  bool loggedBeforeTheWin = true;
  state->OnWinned.Subscribe([&] { loggedBeforeTheWin = h.log().Contains(ALL_DEAD); });
  last.Enemies()[0]->OnHealthChanged(0);
  EXPECT_NE(State(), GameState::Win);
  last.Enemies()[1]->OnHealthChanged(0);  // no frame stepped: the kill itself wins
  EXPECT_EQ(State(), GameState::Win);
  EXPECT_FALSE(loggedBeforeTheWin) << "the state changes first, then the line is written";
  EXPECT_EQ(h.log().Count(ALL_DEAD), 1u);
  EXPECT_EQ(handler->BotsCount(), 0);
  h.Seconds(2);  // the roster's own checks find the same and change nothing
  EXPECT_EQ(winned, 1);
  EXPECT_EQ(h.log().Count(ALL_DEAD), 1u);
}

TEST_F(EnemyGroupsTest, OneBlastClearsTwoGroupsAndWinsOnce) {
  EnemyGroup& left = Group("Left", 30, 1);
  EnemyGroup& right = Group("Right", 31, 1);  // both inside one shell's splash
  h.Frames(1);
  int cleared = 0;
  for (EnemyGroup* g : {&left, &right}) g->AllEnemyDead.Subscribe([&](EnemyGroup&) { ++cleared; });

  // Halfway between the groups at 30 and 31 m, so each is 0.5 m from the blast.
  const Vec3 between = PlayerAt() + Vec3(0, 0, 30.5f);
  auto* shell = h.world().FindObjectOfType<ObjectPools>()->Take<BallisticProjectile>(
      "Arc Shell", between, kIdentity);
  ASSERT_TRUE(shell);
  shell->SetupProjectile(between, FractionSide::Enemy, "Arc Shell", 1000);
  // Called directly instead of flying the shell, so both groups are cleared within one call. The
  // second clearing ends the battle, and the first must not.
  shell->DoSplashDamage();

  EXPECT_EQ(left.EnemyCount() + right.EnemyCount(), 0);
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(handler->BotsCount(), 0);
  EXPECT_EQ(State(), GameState::Win);
  EXPECT_EQ(winned, 1);
  EXPECT_EQ(h.log().Count(ALL_DEAD), 1u);
}

// Far members are hidden one a frame; walking near shows them one a frame, but only once
// the pass under way has finished hiding.
TEST_F(EnemyGroupsTest, FarGroupsHideTheirBodiesOneMemberAFrame) {
  // The bodies are separate child objects set as each bot's mesh, so hiding one leaves the bot
  // itself active.
  EnemyGroup& group = Group("Far", 100, 5);
  std::vector<GameObject*> bodies;
  for (const auto& bot : group.Enemies()) {
    bodies.push_back(&h.world().CreateObject("Body", &bot->transform()));
    bot->mesh = bodies.back();
  }
  const auto shown = [&] {
    int n = 0;
    for (GameObject* b : bodies) n += b->activeSelf();
    return n;
  };
  std::vector<int> seen;
  for (int frame = 0; frame < 3; ++frame) {
    h.Frames(1);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2})) << "one body a frame from the group's start";

  // At 80 m the group counts as near, while at 100 m it was far. Two bodies are still shown when
  // it moves.
  group.transform().SetPosition(PlayerAt() + Vec3(0, 0, 80));
  seen.clear();
  for (int frame = 0; frame < 9; ++frame) {
    h.Frames(1);
    seen.push_back(shown());
  }
  // The hiding pass goes on first, 2 to 1 to 0. One more frame passes at 0 before the showing pass
  // brings back one body a frame up to 5, where it stays.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 1, 2, 3, 4, 5, 5}));

  // Dead members are passed over: their bodies stay as they are.
  group.transform().SetPosition(PlayerAt() + Vec3(0, 0, 100));
  // Twelve frames are enough for a full change either way: the longest one above took eight.
  h.Frames(12);
  ASSERT_EQ(shown(), 0);
  group.Enemies()[1]->OnHealthChanged(0);
  group.transform().SetPosition(PlayerAt() + Vec3(0, 0, 50));
  h.Frames(12);
  // Four of the five return. The member killed while hidden is passed over, so its body stays
  // hidden.
  EXPECT_EQ(shown(), 4);
  EXPECT_FALSE(bodies[1]->activeSelf());
  for (const auto& bot : group.Enemies()) EXPECT_TRUE(bot->gameObject().activeSelf());
}

// Separates two questions about a hidden group: whether it may be a target (no) and whether its
// members still hold back the victory (yes).
TEST_F(EnemyGroupsTest, AHiddenTutorGroupIsNotPointedAtButTheVictoryWaitsForIt) {
  EnemyGroup& first = Group("First", 60, 1);
  auto& tutor = Group<TutorEnemyGroup>("Tutor", 20, 2);
  tutor.isTutor = true;
  h.Frames(1);
  EXPECT_FALSE(tutor.gameObject().activeSelf());
  // The tutor group is counted although it is inactive, so clearing the other group leaves 1 and
  // not 0.
  EXPECT_EQ(handler->BotsCount(), 2);
  EXPECT_EQ(handler->NearestEnemyPos(), &first.transform()) << "the nearer group is hidden";

  Kill(first);
  EXPECT_EQ(handler->NearestEnemyPos(), nullptr);
  // Two intervals give the roster's check time to run, so this covers both ways of winning.
  h.Seconds(BotStateProvider::CHECK_INTERVAL * 2);
  EXPECT_NE(State(), GameState::Win) << "the hidden members are alive";
  EXPECT_EQ(tutor.EnemyCount(), 2);

  tutor.gameObject().SetActive(true);  // as the tutorial does when its battle step begins
  h.Frames(1);
  EXPECT_EQ(handler->NearestEnemyPos(), &tutor.transform());
  Kill(tutor);
  EXPECT_EQ(State(), GameState::Win);
  EXPECT_EQ(h.log().Count(ALL_DEAD), 1u);
}

// Here isTutor is left unset, so the group stays active and can be a target. Its distance of 100 m
// is one at which a plain group hides its bodies.
TEST_F(EnemyGroupsTest, AShownTutorGroupIsAPlainGroupThatNeverHidesItsBodies) {
  auto& tutor = Group<TutorEnemyGroup>("Tutor", 100, 1);
  GameObject& body = h.world().CreateObject("Body", &tutor.Enemies()[0]->transform());
  tutor.Enemies()[0]->mesh = &body;
  h.Frames(5);
  EXPECT_TRUE(tutor.gameObject().activeSelf());
  EXPECT_TRUE(body.activeSelf()) << "tutor groups are not culled";
  EXPECT_EQ(handler->NearestEnemyPos(), &tutor.transform());
}

// The handler never counts an empty group down; the roster's checks win instead.
TEST_F(EnemyGroupsTest, AGroupWithoutMembersLeavesTheVictoryToTheRostersCheck) {
  EnemyGroup& empty = Group("Empty", 30, 0);
  EnemyGroup& guarded = Group("Guarded", 40, 1);
  h.Frames(1);
  EXPECT_EQ(handler->BotsCount(), 2);
  EXPECT_EQ(empty.EnemyCount(), 0);
  EXPECT_EQ(handler->NearestEnemyPos(), &guarded.transform()) << "an empty group is no target";

  Kill(guarded);
  // The empty group has no death to report, so the count goes from 2 to 1 and never reaches 0.
  // That rules out the handler's own win.
  EXPECT_EQ(handler->BotsCount(), 1);
  EXPECT_NE(State(), GameState::Win);
  // The extra 0.05 s allows for the check falling a little after a full interval.
  EXPECT_TRUE(h.StepUntil([&] { return State() == GameState::Win; },
                          BotStateProvider::CHECK_INTERVAL + 0.05))
      << "the roster's periodic check finds no living enemy";
  EXPECT_EQ(h.log().Count(ALL_DEAD), 0u) << "only the handler writes the line";
}

TEST_F(EnemyGroupsTest, TheArrowIsAimedEveryFifthOfASecondAtTheNearestGroupFirstOnATie) {
  PointerProbe probe;
  // EnemyInstance gives a reference to the shared pointer, so this installs the probe. The probe
  // lives on the stack, so the pointer must be cleared again before the test ends.
  IWayPointer::EnemyInstance() = &probe;
  const Vec3 p = PlayerAt();
  EnemyGroup& east = StandInGroup(h.world(), "East", p + Vec3(30, 0, 0), 1);
  EnemyGroup& north = StandInGroup(h.world(), "North", p + Vec3(0, 0, 30), 1);  // same distance
  StandInGroup(h.world(), "Far", p + Vec3(0, 0, 40), 1);
  h.Seconds(EnemyHandler::POINTER_INTERVAL + 0.02);
  // Only a lower bound, since the aiming may already have run before this wait. From here on, one
  // interval must bring exactly one more call.
  EXPECT_GE(probe.calls, 1);
  EXPECT_EQ(probe.target, &east.gameObject()) << "ties go to the group registered first";

  Kill(east);
  const int calls = probe.calls;
  h.Seconds(EnemyHandler::POINTER_INTERVAL);
  EXPECT_EQ(probe.calls, calls + 1);
  EXPECT_EQ(probe.target, &north.gameObject());

  IWayPointer::EnemyInstance() = nullptr;  // no arrow: the handler aims nothing
  h.Seconds(EnemyHandler::POINTER_INTERVAL * 2);
  EXPECT_EQ(probe.calls, calls + 1);
}

TEST_F(EnemyGroupsTest, TheStateDumpListsEveryUnitAndEachGroupsLivingCount) {
  EnemyGroup& group = Group("Guard", 30, 2);
  // The one friendly unit, given a health of 80 and an offset of 2 m along x so that its entry can
  // be checked field by field.
  StandInUnit(h.world(), "Soldier", FractionSide::Friend, PlayerAt() + Vec3(2, 0, 0), 80);
  h.Frames(1);
  group.Enemies()[0]->OnHealthChanged(0);
  const Json state = h.app().State();
  ASSERT_EQ(state["groups"].size(), 1u);
  EXPECT_EQ(state["groups"][0]["name"], "Guard");
  EXPECT_EQ(state["groups"][0]["living"], 1);
  EXPECT_EQ(state["groups"][0]["shown"], true);
  // Two guards and the soldier: a dead guard stays in the unit list with health 0, while its
  // group's living count drops to 1.
  ASSERT_EQ(state["units"].size(), 3u);
  Json soldier;
  // Searches by kind, so the test does not depend on the order of the units.
  for (const Json& u : state["units"])
    if (u["kind"] == "Soldier") soldier = u;
  ASSERT_TRUE(soldier.is_object());
  EXPECT_EQ(soldier["side"], "Friend");
  EXPECT_EQ(soldier["state"], "Idle");
  EXPECT_EQ(soldier["health"], 80);
  EXPECT_NEAR(soldier["position"][0].get<float>(), PlayerAt().x + 2, 1e-4f);
  int enemiesDead = 0;
  for (const Json& u : state["units"]) enemiesDead += u["side"] == "Enemy" && u["health"] == 0;
  EXPECT_EQ(enemiesDead, 1);
}

}  // namespace
}  // namespace sf::testing
