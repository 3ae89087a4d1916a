/*
 * Plays sequences in a headless world and checks the transforms, callbacks and end states they
 * produce. The world's Tweens object makes the tweens; a Sequence takes them through Append, Join
 * or Insert and advances them itself from then on. No test starts a sequence by hand: stepping
 * frames sets it playing, and after that it refuses new tweens, so it has to be built before the
 * first step.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// An eighth of a second is exact in binary, so frame counts turn into times without rounding: 8
// frames are exactly 1 s.
constexpr double kDt = 0.125;

struct SequenceFixture : ::testing::Test {
  // Members initialise in declaration order, so the harness must stay first: the references below
  // are taken from its world.
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  Tweens& tweens = h.world().Get<Tweens>();
  GameObject& box = h.world().CreateObject("Box");
  Transform& tr = box.transform();

  // Scales tr to peak and back to 1, each leg taking half seconds. Both scales are absolute
  // targets, not factors on the current scale.
  std::shared_ptr<Sequence> Impulse(float peak, double half) {
    auto s = tweens.NewSequence();
    s->Append(tweens.Scale(tr, Vec3(peak), half)).Append(tweens.Scale(tr, Vec3(1), half));
    return s;
  }
};

TEST_F(SequenceFixture, AppendedTweensRunBackToBack) {
  int completions = 0;
  Impulse(2, 0.5)->OnComplete([&] { ++completions; });
  // Four frames are 0.5 s, the exact end of the first leg. Two more land inside the second leg,
  // where the scale lies between 2 and 1.
  h.StepFrames(4);
  EXPECT_FLOAT_EQ(tr.localScale().x, 2);
  h.StepFrames(2);
  EXPECT_GT(tr.localScale().x, 1);
  EXPECT_LT(tr.localScale().x, 2);
  h.StepFrames(2);
  EXPECT_FLOAT_EQ(tr.localScale().x, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.runningCount(), 0u);  // nested tweens never ran on their own
}

TEST_F(SequenceFixture, JoinInsertIntervalAndCallbacksFollowTheTimeline) {
  GameObject& other = h.world().CreateObject("Other");
  std::vector<std::string> events;
  auto s = tweens.NewSequence();
  // Join starts the second move together with the first at 0, so the interval runs from 1.0 to 1.5
  // and the callback after it fires at 1.5. The callback inserted at 0.25 and the scale running
  // from 0.5 to 0.75 lie inside that span and do not lengthen it.
  s->Append(tweens.MoveLocal(tr, Vec3(1, 0, 0), 1.0))
      .Join(tweens.MoveLocal(other.transform(), Vec3(0, 0, 1), 1.0))
      .AppendInterval(0.5)
      .AppendCallback([&] { events.push_back("after interval @" + std::to_string(h.time())); })
      .InsertCallback(0.25, [&] { events.push_back("inserted @" + std::to_string(h.time())); })
      .Insert(0.5, tweens.Scale(other.transform(), Vec3(3), 0.25)->SetEase(Ease::Linear));
  EXPECT_DOUBLE_EQ(s->LoopDuration(), 1.5);
  h.StepFrames(3);                                 // 0.375
  EXPECT_EQ(other.transform().localScale().x, 1);  // its insert time has not come
  h.StepFrames(3);                                 // 0.75
  EXPECT_FLOAT_EQ(other.transform().localScale().x, 3);
  h.StepFrames(2);  // 1.0: both joined tweens end together
  EXPECT_FLOAT_EQ(tr.localPosition().x, 1);
  EXPECT_FLOAT_EQ(other.transform().localPosition().z, 1);
  h.StepFrames(4);
  // The order follows the timeline, not the calls: the callback added second fires first.
  // Comparing times as text works because both fall exactly on a frame.
  EXPECT_EQ(events, (std::vector<std::string>{"inserted @" + std::to_string(0.25),
                                              "after interval @" + std::to_string(1.5)}));
}

TEST_F(SequenceFixture, RestartLoopsRewindEveryStepAndFireCallbacksEachPass) {
  int starts = 0, moves = 0;
  auto s = tweens.NewSequence();
  // One pass takes 2 s: the callback at 0, a pause until 1.0, then the move from 1.0 to 2.0.
  s->AppendCallback([&] { ++starts; })
      .AppendInterval(1)
      .Append(tweens.MoveLocal(tr, Vec3(1, 0, 0), 1.0)->SetEase(Ease::Linear).OnComplete([&] {
        ++moves;
      }));
  s->SetLoops(Tween::kInfinite);
  h.StepFrames(12);  // 1.5 s: half way through the move
  EXPECT_FLOAT_EQ(tr.localPosition().x, 0.5f);
  h.StepFrames(8);  // 2.5 s: in the pause of pass two, the move is back at its start
  EXPECT_FLOAT_EQ(tr.localPosition().x, 0);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(moves, 1);
  // At 6.5 s three passes are over and the fourth is in its pause, hence four starts but three
  // finished moves.
  h.StepFrames(32);  // 6.5 s
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(moves, 3);
  EXPECT_TRUE(s->IsActive());
}

TEST_F(SequenceFixture, EndlessPauseOnlyWaits) {
  auto s = tweens.NewSequence();
  s->AppendInterval(0.5).SetLoops(Tween::kInfinite);
  h.StepFrames(40);
  EXPECT_TRUE(s->IsActive());
  EXPECT_EQ(tr.localScale(), Vec3(1));

  auto empty = tweens.NewSequence();  // no time at all, forever: must not spin
  empty->SetLoops(Tween::kInfinite);
  h.StepFrames(2);
  EXPECT_TRUE(empty->IsActive());
}

TEST_F(SequenceFixture, RestartFromCurrentScaleDropsTheOldCallback) {
  bool oldDone = false, newDone = false;
  auto first = Impulse(3, 0.5);
  first->OnComplete([&] { oldDone = true; });
  h.StepFrames(2);
  // Two of the first leg's four frames have run, so the scale is somewhere between 1 and 3. The
  // second sequence has to pick up from this value, whatever the default ease makes of it.
  const float midway = tr.localScale().x;
  // Killed before its successor is built, so that two sequences do not write the same scale. A
  // kill does not count as completion, which is why oldDone stays false.
  first->Kill();
  auto second = tweens.NewSequence();
  second->Append(tweens.Scale(tr, Vec3(midway * 2), 0.5))
      .Append(tweens.Scale(tr, Vec3(midway), 0.5));
  second->OnComplete([&] { newDone = true; });
  h.StepFrames(4);
  EXPECT_FLOAT_EQ(tr.localScale().x, midway * 2);
  h.StepFrames(4);
  EXPECT_FLOAT_EQ(tr.localScale().x, midway);
  EXPECT_TRUE(newDone);
  EXPECT_FALSE(oldDone);
}

TEST_F(SequenceFixture, KilledFromItsOwnCallbackRunsNothingMore) {
  bool later = false, completed = false;
  std::shared_ptr<Sequence> s = tweens.NewSequence();
  // The callback reaches s by reference, so s must outlive the frames stepped below. All items sit
  // at time 0, so the kill has to stop the rest of the same pass, including the completion
  // callback.
  s->AppendCallback([&] { s->Kill(); }).AppendCallback([&] { later = true; }).OnComplete([&] {
    completed = true;
  });
  h.StepFrames(3);
  EXPECT_FALSE(later);
  EXPECT_FALSE(completed);
}

TEST_F(SequenceFixture, DestroyedTargetEndsTheWholeSequenceQuietly) {
  bool callback = false;
  auto s = tweens.NewSequence();
  // The callback is due at 1.0 s, but the target goes after 0.25 s. The 20 frames after that run
  // well past 1.0 s, so a sequence that still played would have fired it.
  s->Append(tweens.Scale(tr, Vec3(2), 1.0)).AppendCallback([&] { callback = true; });
  h.StepFrames(2);
  h.world().Destroy(box);
  h.StepFrames(20);
  EXPECT_FALSE(callback);
  EXPECT_TRUE(s->IsKilled());
}

TEST_F(SequenceFixture, RefusesTweensItCannotHold) {
  auto s = tweens.NewSequence();
  // An endless tween has no finite length to place on a timeline, and null is no tween at all.
  // Both are refused with an error and leave the sequence empty.
  s->Append(tweens.Scale(tr, Vec3(2), 1.0)->SetLoops(Tween::kInfinite));
  s->Append(nullptr);
  EXPECT_EQ(s->itemCount(), 0u);
  // A negative interval adds no time instead of moving the end of the timeline back.
  s->AppendInterval(-2);
  EXPECT_EQ(s->LoopDuration(), 0);

  auto inner = tweens.Scale(tr, Vec3(2), 1.0);
  s->Append(inner);
  auto other = tweens.NewSequence();
  other->Append(inner);  // already inside s
  EXPECT_EQ(other->itemCount(), 0u);
  h.StepFrames(1);
  s->Append(tweens.Scale(tr, Vec3(3), 1.0));  // s is playing now
  EXPECT_EQ(s->itemCount(), 1u);
  // One error for each of the four refused tweens, listed in another order than they were raised.
  h.ExpectError("Sequence already playing");
  h.ExpectError("Endless tween");
  h.ExpectError("Sequence given no tween");
  h.ExpectError("Tween already playing or inside a sequence");
}

}  // namespace
}  // namespace sf
