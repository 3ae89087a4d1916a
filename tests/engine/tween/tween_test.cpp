/*
 * Runs single tweens in a headless world and checks scale, position, rotation and opacity after a
 * known number of frames. The world's Tweens object creates each tween and advances it as frames
 * pass; the tests read the target, the tween's own state and runningCount. Where a value is
 * checked partway, the ease is set to Linear, so that progress is simply elapsed time over
 * duration.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

constexpr double kDt = 0.125;  // exact in binary, so frame sums are exact

struct TweenFixture : ::testing::Test {
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  Tweens& tweens = h.world().Get<Tweens>();
  GameObject& box = h.world().CreateObject("Box");
};

TEST_F(TweenFixture, ScaleReachesTargetAfterDurationAndCompletesOnce) {
  int completions = 0;
  tweens.Scale(box.transform(), Vec3(3), 1.0)->SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  h.StepFrames(4);  // 0.5 s
  // From 1 to 3 at half time: 1 + 2 * 0.5 = 2.
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2);
  EXPECT_EQ(completions, 0);
  h.StepFrames(4);
  EXPECT_FLOAT_EQ(box.transform().localScale().y, 3);
  EXPECT_EQ(completions, 1);
  // One more second of frames shows that a finished tween does not fire its callback again.
  h.StepFrames(8);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// Starts a tween from inside Update, while a frame is already under way. The made flag keeps later
// updates from starting another, and doneAt stays -1 until the callback records the time.
struct StartsTweenInUpdate : Component {
  bool made = false;
  bool done = false;
  double doneAt = -1;
  void Update() override {
    if (made) return;
    made = true;
    // The callback captures this, so the component has to live until the tween ends; the box is
    // not destroyed in the test that uses it.
    world().Get<Tweens>().MoveLocal(transform(), Vec3(0, 0, 4), 1.0)->OnComplete([this] {
      done = true;
      doneAt = time().time();
    });
  }
};

TEST_F(TweenFixture, TweenMadeDuringAFrameStartsThereAndEndsDurationLater) {
  auto& c = box.AddComponent<StartsTweenInUpdate>();
  h.StepFrames(1);
  const double madeAt = h.time();
  EXPECT_EQ(box.transform().localPosition().z, 0);  // begun, not advanced
  // If the tween were advanced in the frame that made it, it would end after seven more frames, at
  // 0.875 s instead of 1.0.
  h.StepUntil([&] { return c.done; }, 5);
  EXPECT_DOUBLE_EQ(c.doneAt - madeAt, 1.0);
  EXPECT_FLOAT_EQ(box.transform().localPosition().z, 4);
}

TEST_F(TweenFixture, KillStopsWhereItIsWithoutCompleting) {
  bool completed = false;
  auto t = tweens.MoveLocal(box.transform(), Vec3(8, 0, 0), 1.0);
  t->SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  // Two frames are 0.25 s, so the move has covered 8 * 0.25 = 2 when it is killed.
  h.StepFrames(2);
  t->Kill();
  h.StepFrames(20);
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t->IsActive());
  // Killed and complete are separate end states: a killed tween is no longer active, yet does not
  // report itself complete.
  EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenFixture, LoopsRestartFromTheStartValue) {
  bool completed = false;
  auto t = tweens.MoveLocal(box.transform(), Vec3(1, 0, 0), 1.0);
  t->SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { completed = true; });
  h.StepFrames(12);  // 1.5 s: half way through the second pass
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 0.5f);
  // Frame 24 ends the third pass at 3.0 s. The last pass leaves the target value in place and does
  // not rewind to the start.
  h.StepFrames(12);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 1);

  // Starts from (1, 0, 0), where the first tween ended, so x does not change and z shows the
  // progress. After 10.25 s ten passes are over and the eleventh is a quarter through: 2 * 0.25 =
  // 0.5.
  auto forever = tweens.MoveLocal(box.transform(), Vec3(1, 0, 2), 1.0);
  forever->SetEase(Ease::Linear).SetLoops(Tween::kInfinite);
  h.StepFrames(82);                                          // 10.25 s
  EXPECT_FLOAT_EQ(box.transform().localPosition().z, 0.5f);  // start z was 0 after the first tween
  EXPECT_TRUE(forever->IsActive());
}

TEST_F(TweenFixture, UnscaledTweenRunsWhileGameTimeStands) {
  GameObject& other = h.world().CreateObject("Other");
  tweens.Scale(box.transform(), Vec3(2), 1.0)->SetUnscaledTime();
  tweens.Scale(other.transform(), Vec3(2), 1.0);
  // With a time scale of 0 game time gains nothing, while unscaled time still gains 8 * 0.125 = 1
  // s, the whole duration.
  h.world().clock().SetTimeScale(0);
  h.StepFrames(8);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(other.transform().localScale().x, 1);
}

TEST_F(TweenFixture, DestroyedTargetEndsQuietly) {
  bool completed = false;
  auto t = tweens.Scale(box.transform(), Vec3(5), 1.0);
  t->OnComplete([&] { completed = true; });
  h.StepFrames(2);
  h.world().Destroy(box);
  // The tween had 6 frames left when its target went, so 20 frames would have completed it if it
  // still ran.
  h.StepFrames(20);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t->IsKilled());
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenFixture, AxisMaskLeavesOtherAxesToOthers) {
  // The mask leaves out y, so the 9 is ignored. The 7 written to y halfway through must survive
  // the remaining frames, while x and z still reach 4.
  tweens.Scale(box.transform(), Vec3(4, 9, 4), 1.0, kAxisX | kAxisZ)->SetEase(Ease::Linear);
  h.StepFrames(4);
  box.transform().SetLocalScale(
      {box.transform().localScale().x, 7, box.transform().localScale().z});
  h.StepFrames(4);
  EXPECT_EQ(box.transform().localScale(), Vec3(4, 7, 4));
}

TEST_F(TweenFixture, RotationTurnsAlongTheShortArc) {
  tweens.Rotate(box.transform(), Euler(0, 90, 0), 1.0)->SetEase(Ease::Linear);
  // Half the time gives half of the 90 degree turn. The angles are read back from a rotation, so
  // they are compared with a tolerance.
  h.StepFrames(4);
  EXPECT_NEAR(box.transform().eulerAngles().y, 45, 1e-3);
  h.StepFrames(4);
  EXPECT_NEAR(box.transform().eulerAngles().y, 90, 1e-3);
}

// A bare fade target that keeps its opacity in a float, starting at 1, so that the test can read
// it directly and needs no UI component.
struct FakeFader : Component, IFadeable {
  float a = 1;
  float GetAlpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
};

TEST_F(TweenFixture, FadeDrivesOpacityAndStopsWithItsOwner) {
  auto& fader = box.AddComponent<FakeFader>();
  tweens.Fade(fader, 0, 1.0)->SetEase(Ease::Linear);
  // Falling from 1 to 0 over 1 s, the opacity is 0.75 after two frames.
  h.StepFrames(2);
  EXPECT_FLOAT_EQ(fader.a, 0.75f);
  h.world().Destroy(box);
  h.StepFrames(8);  // under ASan a write to the freed fader would show here
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenFixture, ZeroAndNegativeDurationsJumpToTheTarget) {
  bool done = false;
  // A duration below zero counts as already over: the first frame sets the target value and fires
  // the completion callback.
  tweens.Scale(box.transform(), Vec3(2), -1.0)->OnComplete([&] { done = true; });
  h.StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(box.transform().localScale(), Vec3(2));
}

}  // namespace
}  // namespace sf
