/*
 * Tests coroutines and named delayed calls that belong to a component, driven by a harness that
 * steps frames of 1/60 s. Test bodies start routines, tasks or invokes, step time, then compare a
 * log of "what@frame" entries, so both the order and the exact frame of each resumption are
 * checked. Routines stop when their object is deactivated, while tasks and delayed calls go on
 * until it is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/inject/member_table.h"
#include "engine/scene/world.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct Runner : Component {
  std::vector<std::string> log;
  double Now() const { return time().time(); }
  void Mark(const std::string& what) {
    log.push_back(what + "@" + std::to_string(time().frameCount()));
  }

  // The tag is taken by value because the body reads it after a wait: the coroutine frame holds
  // its own copy, where a reference to the caller's temporary would dangle.
  Routine WaitSeconds(double s, std::string tag) {
    co_await Seconds(s);
    Mark(tag);
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      Mark("f");
    }
  }
  Routine Child() {
    co_await Seconds(0.5);
    Mark("child");
  }
  Routine Parent() {
    co_await Child();
    Mark("parent");
  }
  // Delay counts milliseconds, unlike Seconds. The 41 passes through the awaiting task, which adds
  // 1 and logs "value42".
  Task<int> Compute() {
    co_await Delay(100);
    co_return 41;
  }
  Task<void> UseCompute() {
    const int v = co_await Compute();
    Mark("value" + std::to_string(v + 1));
  }
  Task<void> Throws() {
    co_await Delay(10);
    throw std::runtime_error("boom");
  }
  void Fire() { Mark("fire"); }
  // Registers the handler under the name that Invoke, IsInvoking and CancelInvoke look up; without
  // this entry "Fire" would be as unknown as "NoSuchHandler".
  void Members(MemberTable& t) override { t.Handler("Fire", &Runner::Fire); }
};

// Starts one two-frame routine from its first physics step and one from its first update.
struct StepStarter : Runner {
  bool fixedStarted = false, updateStarted = false;
  void FixedUpdate() override {
    // std::exchange returns the old flag while setting it, so the routine starts on the first call
    // and not again.
    if (!std::exchange(fixedStarted, true)) StartRoutine(Tagged("fixed"));
  }
  void Update() override {
    if (!std::exchange(updateStarted, true)) StartRoutine(Tagged("update"));
  }
  Routine Tagged(std::string tag) {
    Mark(tag + "-start");
    co_await NextFrame();
    Mark(tag);
  }
};

struct RoutineTest : ::testing::Test {
  testing::HeadlessHarness h;
  // Members are built in declaration order: the harness must exist before the object, and the
  // object before its component.
  GameObject& go = h.world().CreateObject("runner");
  Runner& r = go.AddComponent<Runner>();
};

TEST_F(RoutineTest, SecondsResumeOnTheFirstFrameAtOrPastTheDueTime) {
  r.StartRoutine(r.WaitSeconds(1.0, "one"));
  r.StartRoutine(r.WaitSeconds(0.1, "tenth"));
  r.StartRoutine(r.Frames(2));
  h.StepFrames(61);
  // frame 1 is the first frame after the start; 0.1 s falls on frame 6, 1.0 s on frame 60
  EXPECT_EQ(r.log, (std::vector<std::string>{"f@1", "f@2", "tenth@6", "one@60"}));
}

// In frame 2 the physics step starts its routine before the update routine resumes. That
// resumption pass must skip the new routine, whose wait began in the same frame, so "fixed" is
// logged in frame 3.
TEST_F(RoutineTest, ANextFrameWaitMadeInAPhysicsStepOrAnUpdateResumesInTheNextFrame) {
  auto& s = h.world().CreateObject("starter").AddComponent<StepStarter>();
  h.StepFrames(3);
  // Frame 1 runs no physics step yet.
  EXPECT_EQ(s.log,
            (std::vector<std::string>{"update-start@1", "fixed-start@2", "update@2", "fixed@3"}));
}

// At 1/60 s a frame, 0.04 s is 2.4 frames and 0.05 s is 3, so all three resume in frame 3. There
// "a" goes first by due time although it started second, and the tie between "b" and "c" falls
// back to start order.
TEST_F(RoutineTest, DueWaitsResumeByDueTimeThenStartOrder) {
  r.StartRoutine(r.WaitSeconds(0.05, "b"));  // due 0.05
  r.StartRoutine(r.WaitSeconds(0.04, "a"));  // due 0.04, same frame (3)
  r.StartRoutine(r.WaitSeconds(0.05, "c"));
  h.StepFrames(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"a@3", "b@3", "c@3"}));
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationButDelayedCallsGoOn) {
  r.StartRoutine(r.WaitSeconds(0.5, "routine"));
  r.Invoke("Fire", 0.5f);
  go.SetActive(false);
  h.StepSeconds(1);
  // Reactivating must not revive the stopped routine, so another second is stepped before the log
  // is counted.
  go.SetActive(true);
  h.StepSeconds(1);
  EXPECT_EQ(r.log.size(), 1u);
  EXPECT_EQ(r.log[0].substr(0, 5), "fire@");
}

TEST_F(RoutineTest, NestedRoutinesAndStopFromOutside) {
  r.StartRoutine(r.Parent());
  const RecordId stopped = r.StartRoutine(r.WaitSeconds(0.2, "stopped"));
  r.StopRoutine(stopped);
  h.StepSeconds(1);
  // 0.5 s is frame 30, and the parent resumes in the very frame its child ends, without losing
  // one.
  EXPECT_EQ(r.log, (std::vector<std::string>{"child@30", "parent@30"}));
}

TEST_F(RoutineTest, TasksReturnValuesOnTheWallClockAndExceptionsAreLogged) {
  r.StartTask(r.UseCompute());
  r.StartTask(r.Throws());
  h.StepSeconds(0.5);
  ASSERT_EQ(r.log.size(), 1u);
  EXPECT_EQ(r.log[0], "value42@6");  // 100 ms of the virtual wall clock
  h.ExpectError("ended by an exception: boom");
  // A task that threw must be released just like one that finished.
  EXPECT_EQ(h.world().scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, TasksSurviveDeactivationButNotDestruction) {
  r.StartTask(r.UseCompute());
  go.SetActive(false);
  h.StepSeconds(0.2);
  EXPECT_EQ(r.log.size(), 1u);
  // Both are started on an inactive object and are still pending when it is destroyed, so the
  // scheduler must drop them rather than call into a dead component.
  r.StartTask(r.UseCompute());
  r.InvokeRepeating("Fire", 0.0f, 0.1f);
  h.world().Destroy(go);
  h.StepSeconds(0.5);
  EXPECT_EQ(h.world().scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, RepeatingInvokeAndCancelByName) {
  r.InvokeRepeating("Fire", 0.1f, 0.1f);
  EXPECT_TRUE(r.IsInvoking("Fire"));
  h.StepSeconds(0.35);
  // Calls fall at 0.1, 0.2 and 0.3 s, so 0.35 s holds three.
  EXPECT_EQ(r.log.size(), 3u);
  r.CancelInvoke("Fire");
  EXPECT_FALSE(r.IsInvoking("Fire"));
  h.StepSeconds(0.5);
  EXPECT_EQ(r.log.size(), 3u);
  r.Invoke("NoSuchHandler", 0.1f);
  h.ExpectError("has no handler \"NoSuchHandler\"");
}

struct SelfStopper : Component {
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      ++ticks;
      // The coroutine is still running when it is stopped, so its frame has to stay valid until
      // the co_await below. It is not resumed after that, which leaves ticks at 3 although ten
      // frames are stepped.
      if (ticks == 3) gameObject().SetActive(false);  // stops this very routine
      co_await NextFrame();
    }
  }
};

TEST_F(RoutineTest, UntilPredicateAndARoutineThatStopsItself) {
  bool flag = false;
  struct Waiter : Component {
    // A class local to a function can't use the function's local variables, so the test hands in
    // the address of its flag, and the predicate reads the current value through it.
    bool* flag;
    bool done = false;
    Routine Wait() {
      co_await Until([this] { return *flag; });
      done = true;
    }
  };
  auto& waiter = h.world().CreateObject("w").AddComponent<Waiter>();
  waiter.flag = &flag;
  waiter.StartRoutine(waiter.Wait());
  h.StepFrames(5);
  EXPECT_FALSE(waiter.done);
  flag = true;
  h.StepFrames(1);
  EXPECT_TRUE(waiter.done);

  auto& stopper = h.world().CreateObject("s").AddComponent<SelfStopper>();
  stopper.StartRoutine(stopper.Loop());
  h.StepFrames(10);
  EXPECT_EQ(stopper.ticks, 3);
}

}  // namespace
}  // namespace sf
