/*
 * Tests the state machine with states that only log their calls, then the nearest-object searches
 * and the scaling routine. The fixture puts a Live and a StateMachine on one object and registers
 * Walk and Fight by type. The tests then compare the log, so both the set of calls and their order
 * count. The machine updates its current state once a frame as long as it is running and its
 * object is alive.
 */
#include "game/combat/state_machine.h"

#include <gtest/gtest.h>

#include "game/combat/live.h"
#include "game/core/extentions.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

// Writes to a log owned by the fixture, so that the calls of all states land in one sequence.
struct Recorder : IState {
  std::string name;
  std::vector<std::string>* log;
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void Enter() override { log->push_back(name + ".Enter"); }
  void Exit() override { log->push_back(name + ".Exit"); }
  void Update() override { log->push_back(name + ".Update"); }
};
// The states differ only in type, which is what the machine looks them up by.
struct Walk : Recorder {
  using Recorder::Recorder;
};
struct Fight : Recorder {
  using Recorder::Recorder;
};
// Left out of the map on purpose: it stands for a state the machine does not know.
struct Never : Recorder {
  using Recorder::Recorder;
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live = &go.AddComponent<Live>();
    // The object needs health above zero, since a machine on a dead object does nothing.
    live->SetHealth(10);
    machine = &go.AddComponent<StateMachine>();
    StateMachine::StateMap states{{typeid(Walk), std::make_shared<Walk>("Walk", &log)},
                                  {typeid(Fight), std::make_shared<Fight>("Fight", &log)}};
    machine->InitializeStates(states);
    states.clear();  // the machine keeps its own copy
  }
  HeadlessHarness h;
  GameObject& go = h.world().CreateObject("Tank");
  Live* live = nullptr;
  StateMachine* machine = nullptr;
  std::vector<std::string> log;
};

TEST_F(StateMachineTest, ChangesExitTheOldStateAndEnterTheNewOneAlsoWhenEqual) {
  machine->EnterStartState<Walk>();
  h.StepFrames(1);
  // Changing to the current state is not skipped: Walk is left and entered again, which gives the
  // second Walk.Enter.
  machine->ChangeState<Walk>();
  machine->ChangeState<Fight>();
  EXPECT_EQ(log, (std::vector<std::string>{"Walk.Enter", "Walk.Update", "Walk.Exit", "Walk.Enter",
                                           "Walk.Exit", "Fight.Enter"}));
}

TEST_F(StateMachineTest, UnknownStatesStoppedMachinesAndDeadObjectsDoNothing) {
  machine->EnterStartState<Walk>();
  // The request is logged as an error and Walk stays current, as its update on the next frame
  // shows.
  machine->ChangeState<Never>();
  h.ExpectError("has no state Never");
  log.clear();
  h.StepFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"Walk.Update"});
  // Stopping leaves the current state through Exit, and the two frames after it add no Update.
  machine->StopMachine();
  EXPECT_EQ(machine->unitState, UnitState::WaitForEvacuation);
  h.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Walk.Update", "Walk.Exit"}));
  machine->ChangeState<Fight>();
  live->SetHealth(0);
  log.clear();
  h.StepFrames(2);
  EXPECT_TRUE(log.empty());
}

struct Target : Component {};
// Unlike Target, it can tell how many of its enemies live, and the search passes over a group that
// answers 0.
struct Group : Component {
  int alive = 1;
  int CheckAliveEnemy() const { return alive; }
};

TEST(Extentions, NearestSearchesPreferTheFirstOfEqualsAndSkipClearedGroups) {
  HeadlessHarness h;
  auto place = [&](const char* name, Vec3 p) -> GameObject& {
    GameObject& go = h.world().CreateObject(name);
    go.transform().SetPosition(p);
    return go;
  };
  Transform& from = place("Player", {0, 0, 0}).transform();
  Target* a = &place("A", {0, 0, 5}).AddComponent<Target>();
  Target* b = &place("B", {5, 0, 0}).AddComponent<Target>();
  Target* c = &place("C", {0, 0, 9}).AddComponent<Target>();
  // A and B are both 5 m away, so the list order decides: A comes first here, and B in the next
  // call, which gives (5, 0, 0).
  EXPECT_EQ(Extentions::NearestTransformPosition(std::vector<Target*>{c, a, b}, from),
            &a->transform());
  EXPECT_EQ(Extentions::NearestPosition(std::vector<Target*>{c, b, a}, from), Vec3(5, 0, 0));
  EXPECT_EQ(Extentions::NearestTransformPosition(std::vector<Target*>{}, from), nullptr);
  // With nothing to choose from, the position search answers the asker's own position, while the
  // transform search answers null.
  EXPECT_EQ(Extentions::NearestPosition(std::vector<Target*>{}, from), from.position());

  Group* g1 = &place("G1", {0, 0, 3}).AddComponent<Group>();
  Group* g2 = &place("G2", {0, 0, 30}).AddComponent<Group>();
  // G1 is nearer, at 3 m against 30, but is cleared, so G2 is chosen until it is cleared as well.
  g1->alive = 0;
  EXPECT_EQ(Extentions::NearestTransformPosition(std::vector<Group*>{g1, g2}, from),
            &g2->transform());
  g2->alive = 0;
  EXPECT_EQ(Extentions::NearestTransformPosition(std::vector<Group*>{g1, g2}, from), nullptr);
}

TEST(Extentions, ScaleToGrowsFromATenthOfTheOldScaleAndStopsShortOfTheEnd) {
  HeadlessHarness h({0.1, 1, true});
  GameObject& go = h.world().CreateObject("Panel");
  go.transform().SetLocalScale(Vec3(10));
  struct Runner : Component {};
  // The routine runs up to its first wait at once, so the scale is already 10 / 10 = 1 before any
  // frame is stepped.
  go.AddComponent<Runner>().StartRoutine(Extentions::ScaleTo(go.transform(), Vec3(20)));
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f)
      << "the first frame shows a tenth of the old scale";
  h.StepFrames(30);
  const float x = go.transform().localScale().x;
  // The end is scaled down like the start: for a target of 20 the value climbs towards 2, and it
  // stays just below that.
  EXPECT_GT(x, 1.9f);
  EXPECT_LT(x, 2.0f);
}

}  // namespace
}  // namespace sf::testing
