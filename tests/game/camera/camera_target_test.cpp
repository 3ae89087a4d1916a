/*
 * Checks the point the cameras follow: it rests on the player, travels to a shown target, stays
 * there and comes back, with player input switched off meanwhile. Single shows return by
 * themselves, while tour steps wait at the target until the caller sends the next one.
 */
#include "game/camera/camera_target.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct CameraTargetTest : ::testing::Test {
  testing::HeadlessHarness h;
  // These objects are created from h in their initialisers, so h must stay declared above them.
  GameObject& player = h.world().CreateObject("Player");
  GameObject& spot = h.world().CreateObject("Spot");
  GameObject& far = h.world().CreateObject("Far");
  CameraTarget* point = nullptr;
  std::vector<bool> inputs;

  void SetUp() override {
    spot.transform().SetPosition({35, 0, 0});
    far.transform().SetPosition({0, 0, 70});
    GameObject& holder = h.world().CreateObject("Holder", &player.transform());
    point = &holder.AddComponent<CameraTarget>();
    point->SetPlayer(player);
    // Subscribed before the first frame, so an input event raised at rest would be recorded too.
    CameraTarget::OnEnabledInput().Subscribe(holder, [this](bool on) { inputs.push_back(on); });
    h.StepFrames(1);
  }
  float DistanceTo(const GameObject& go) const {
    return Distance(point->transform().position(), go.transform().position());
  }
};

TEST_F(CameraTargetTest, RestsOnThePlayerDetachedFromItsParent) {
  EXPECT_EQ(point->transform().parent(), nullptr);
  player.transform().SetPosition({3, 0, 4});
  h.StepFrames(2);
  EXPECT_EQ(point->transform().position(), Vec3(3, 0, 4));
  EXPECT_TRUE(inputs.empty());
}

TEST_F(CameraTargetTest, ShowTravelsAtSpeedStaysAndComesBack) {
  point->ChangeTarget(spot, 1.0f);
  EXPECT_FALSE(inputs.empty());
  EXPECT_FALSE(inputs.back());
  // 35 units at 35 units a second: one second of travel, no overshoot on the way.
  h.StepSeconds(0.5);
  // Half a second at 35 units a second is 17.5; the tolerance is a little more than one frame's
  // travel, 35 / 60 = 0.58.
  EXPECT_NEAR(point->transform().position().x, 17.5f, 0.75f);
  ASSERT_TRUE(h.StepUntil([&] { return DistanceTo(spot) < 0.5f; }, 2));
  const double arrived = h.time();
  ASSERT_TRUE(h.StepUntil([&] { return DistanceTo(spot) > 0.01f; }, 3));
  EXPECT_NEAR(h.time() - arrived, 1.0, 0.1);  // the stay
  ASSERT_TRUE(h.StepUntil([&] { return !point->ShowingTarget(); }, 3));
  EXPECT_TRUE(inputs.back());
  h.StepFrames(1);
  EXPECT_EQ(point->transform().position(), player.transform().position());
}

TEST_F(CameraTargetTest, ZeroLookTimeTurnsBackOnArrival) {
  // 0.3 units is less than one frame's travel, so the point arrives almost at once and, with no
  // stay, turns straight back.
  spot.transform().SetPosition({0.3f, 0, 0});
  point->ChangeTarget(spot, 0);
  ASSERT_TRUE(h.StepUntil([&] { return !point->ShowingTarget(); }, 1));
  EXPECT_LT(h.time(), 0.2);
}

TEST_F(CameraTargetTest, TourStepsRaiseTargetReachedAndTheirSpeedDoesNotLeak) {
  int reached = 0;
  point->TargetReached.Subscribe([&] { ++reached; });
  point->ChangeTargetInChain(far, 0, 70);  // 70 units at 70 u/s
  ASSERT_TRUE(h.StepUntil([&] { return reached == 1; }, 3));
  // h.time() also counts the one frame stepped in SetUp, hence the extra 1/60.
  EXPECT_NEAR(h.time(), 1.0 + 1.0 / 60, 0.1);
  h.StepSeconds(0.5);
  EXPECT_LT(DistanceTo(far), 0.1f);  // waits for the caller's next step
  EXPECT_FALSE(inputs.back());
  point->ChangeTargetToPlayer();
  ASSERT_TRUE(h.StepUntil([&] { return !point->ShowingTarget(); }, 3));
  EXPECT_TRUE(inputs.back());

  // A later show travels at its own speed (35), not the tour's.
  h.StepFrames(1);
  const double start = h.time();
  point->ChangeTarget(spot, 0);
  ASSERT_TRUE(h.StepUntil([&] { return DistanceTo(spot) < 0.5f; }, 3));
  // The spot is 35 units away: one second at its own speed, but only half a second if the tour's
  // 70 were kept.
  EXPECT_NEAR(h.time() - start, 1.0, 0.1);
}

TEST_F(CameraTargetTest, NewerShowReplacesAPendingOne) {
  point->ChangeTarget(spot, 5);
  h.StepSeconds(0.2);
  // Replaces the first show in mid-travel. Going out to 70 units at 35 a second takes about 2 s,
  // and as long back at that speed, so the whole run ends near 4.2 s. Had the old 5 s stay
  // counted, the limit below would be passed.
  point->ChangeTarget(far, 0);
  ASSERT_TRUE(h.StepUntil([&] { return !point->ShowingTarget(); }, 6));
  EXPECT_LT(h.time(), 5);  // the first show's stay no longer holds the point
}

}  // namespace
}  // namespace sf
