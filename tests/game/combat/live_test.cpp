/*
 * Checks the health component alone, without a game around it: which events a change raises and in
 * what order, how the numbers behave at their limits, and which transform others should aim at. A
 * table drives the event test, and a probe turns each event into a string so that whole sequences
 * can be compared. Damage and direct writes go through different methods but raise the same two
 * events.
 */
#include "game/combat/live.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Records both events of one Live in the order they were raised.
struct LiveProbe {
  Live* live;
  std::vector<std::string> events;
  explicit LiveProbe(Live& l) : live(&l) {
    l.OnDeadEvent().Subscribe(
        [this](IAlive& a) { events.push_back("dead@" + std::to_string(a.Health())); });
    l.OnHealthChangedEvent().Subscribe(
        [this](int h) { events.push_back("hp " + std::to_string(h)); });
  }
};

struct LiveTest : ::testing::Test {
  testing::HeadlessHarness h;
  Live& live = h.world().CreateObject("Unit").AddComponent<Live>();
};

TEST_F(LiveTest, DamageAndHealthWritesRaiseEventsInOrder) {
  struct Case {
    int start;
    bool writeHealth;  // else GetDamage
    int value;
    std::vector<std::string> events;
    bool deadAfter;
  };
  const std::vector<Case> cases = {
      {1,
       false,
       1,
       {"dead@0", "hp 0"},
       true},                           // dead event sees the new health, before the change event
      {-3, false, 5, {"hp -8"}, true},  // no second death
      {50, false, 0, {}, false},        // zero damage: nothing
      {50, false, -20, {}, false},      // negative damage never heals
      {50, true, 50, {}, false},        // same health: nothing
      {-3, true, 100, {"hp 100"}, false},  // revival is silent
      {10, false, 2'000'000'000, {"dead@-1999999990", "hp -1999999990"}, true},
  };
  for (const Case& c : cases) {
    // The starting health is written before the probe subscribes, so its own events are not
    // recorded.
    live.SetHealth(c.start);
    LiveProbe probe(live);
    if (c.writeHealth)
      live.SetHealth(c.value);
    else
      live.GetDamage(c.value);
    EXPECT_EQ(probe.events, c.events) << "start " << c.start << " value " << c.value;
    EXPECT_EQ(live.IsDead(), c.deadAfter);
    // The handlers hold a pointer to this round's probe, which is gone at the end of the round, so
    // they must be removed before the next write.
    live.OnDeadEvent().Clear();
    live.OnHealthChangedEvent().Clear();
  }
}

TEST_F(LiveTest, RevivedObjectDiesAgainAndHugeDamageSaturates) {
  live.SetHealth(5);
  LiveProbe probe(live);
  live.GetDamage(5);
  live.SetHealth(100);
  live.GetDamage(100);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"dead@0", "hp 0", "hp 100", "dead@0", "hp 0"}));
  // The difference would be -4,000,000,000, which does not fit in an int. The result stops at the
  // lowest int and does not wrap round to a positive, living value.
  live.SetHealth(-2'000'000'000);
  live.GetDamage(2'000'000'000);
  EXPECT_EQ(live.Health(), std::numeric_limits<int>::min());
  EXPECT_TRUE(live.IsDead());
}

TEST_F(LiveTest, AimPointAndDebugLog) {
  EXPECT_EQ(&live.Transform(), &live.transform());
  GameObject& aim = h.world().CreateObject("Aim", &live.transform());
  // With hitPosition set, others aim at that object. Once it is destroyed and a frame has passed,
  // Transform() must fall back to the unit's own.
  live.hitPosition = &aim;
  EXPECT_EQ(&live.Transform(), &aim.transform());
  h.world().Destroy(aim);
  h.StepFrames(1);
  EXPECT_EQ(&live.Transform(), &live.transform());

  live.isDebuggable = true;
  live.SetHealth(10);
  live.GetDamage(3);
  // The logged number is the health after the damage: 10 - 3 = 7.
  EXPECT_TRUE(h.log().Contains("[Live] Gameobject Unit has 7"));
}

}  // namespace
}  // namespace sf
