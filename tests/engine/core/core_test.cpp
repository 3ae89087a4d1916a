/*
 * Checks the engine's basics: weak references that notice destruction, seeded random numbers, the
 * left-handed rotation helpers and the clock's fixed steps. The tests are independent of each
 * other and need no world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace sf {
namespace {

struct Thing : Object {
  int value = 7;
};

TEST(WeakRef, ReadsEmptyAfterDestructionEvenWhenTheSlotIsReused) {
  auto a = std::make_unique<Thing>();
  WeakRef<Thing> ref(a.get());
  EXPECT_EQ(ref->value, 7);
  a.reset();
  EXPECT_FALSE(ref);
  auto b = std::make_unique<Thing>();  // likely takes the freed slot
  // A check by address alone could take the new object for the old one and come alive again.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.Get() == nullptr);
  EXPECT_FALSE(WeakRef<Thing>());
}

#ifndef NDEBUG  // release builds log it and then fault: there is no object to answer with
TEST(WeakRefDeathTest, DereferencingADeadReferenceStopsWithAMessage) {
  auto a = std::make_unique<Thing>();
  WeakRef<Thing> ref(a.get());
  a.reset();
  // The statement runs in a child process, so its end does not stop the other tests.
  EXPECT_DEATH((void)ref->value, "weak reference to a destroyed object was dereferenced");
}
#endif

TEST(Random, SameSeedSameSequenceAndRanges) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    // Integer ranges leave out the upper bound, while float ranges may include it.
    const int x = a.Range(-3, 4);
    EXPECT_EQ(x, b.Range(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    differs |= x != c.Range(-3, 4);
    const float f = a.Range(0.5f, 2.5f);
    EXPECT_EQ(f, b.Range(0.5f, 2.5f));
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 2.5f);
    c.Range(0.5f, 2.5f);
    EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
    EXPECT_LE(glm::length(a.InsideUnitCircle()), 1.0f);
    // The results are not needed, but b must make the same draws as a in the same order, or the
    // two sequences would part in the next round.
    b.InsideUnitSphere();
    b.InsideUnitCircle();
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);  // empty integer range
}

TEST(Random, IntegerRangeReachesEveryValue) {
  Random r(1);
  std::set<int> seen;
  // With 200 draws from three values a miss is next to impossible, and the fixed seed makes each
  // run the same.
  for (int i = 0; i < 200; ++i) seen.insert(r.Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(Math, EulerMatchesTheLeftHandedFrame) {
  // +90 about y turns forward (+z) to the right (+x); +90 about x tilts forward down.
  const Vec3 yawed = Euler(0, 90, 0) * kForward;
  EXPECT_NEAR(yawed.x, 1, 1e-5);
  EXPECT_NEAR(yawed.z, 0, 1e-5);
  const Vec3 pitched = Euler(90, 0, 0) * kForward;
  EXPECT_NEAR(pitched.y, -1, 1e-5);
  // Angles survive the way through a quaternion and back; 200 is returned as 200, not as -160.
  const Vec3 angles = EulerAngles(Euler(30, 200, 10));
  EXPECT_NEAR(angles.x, 30, 1e-3);
  EXPECT_NEAR(angles.y, 200, 1e-3);
  EXPECT_NEAR(angles.z, 10, 1e-3);
  const Quat look = LookRotation({1, 0, 1});
  EXPECT_NEAR(EulerAngles(look).y, 45, 1e-3);
  // The shortest signed turn: from 350 to 10 it is +20 across the wrap, not -340.
  EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-5);
  EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-5);
}

TEST(Clock, FixedStepsAtFiftyPerSecondOfSixtiethFrames) {
  Clock c;
  int steps = 0;
  auto frame = [&] {
    // Returns how many fixed steps are due this frame; time left over is carried to later frames.
    // Sixty frames make one second, and 1 / 0.02 = 50 steps.
    const int n = c.BeginFrame(1.0 / 60, 1.0 / 60);
    for (int i = 0; i < n; ++i) {
      c.BeginFixedStep();
      // Between the begin and end of a fixed step, deltaTime reads the step's length and not the
      // frame's.
      EXPECT_FLOAT_EQ(c.deltaTime(), 0.02f);
      c.EndFixedStep();
    }
    return n;
  };
  for (int i = 0; i < 60; ++i) steps += frame();
  EXPECT_EQ(steps, 50);
  // Stops scaled time, so no steps fall due, while unscaled time counts this frame too: 61 in all.
  c.SetTimeScale(0);
  EXPECT_EQ(frame(), 0);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0);
  EXPECT_NEAR(c.unscaledTime(), 61.0 / 60, 1e-9);
}

}  // namespace
}  // namespace sf
