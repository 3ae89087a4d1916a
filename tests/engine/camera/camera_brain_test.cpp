/*
 * Checks how the brain moves the one real camera to the view of the live virtual camera, the
 * enabled one with the highest priority. Tests change priorities, targets or enabled state, step
 * frames so that the brain takes notice, then read the camera object's transform. Blends and
 * damping run on frame time, so the number of frames stepped sets the expected position.
 */
#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Eight of these frames make exactly the one second used for blends and damping below.
constexpr double kDt = 0.125;

struct BrainFixture : ::testing::Test {
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  GameObject& cameraObject = h.world().CreateObject("Main Camera");
  // The Camera goes on first, so it is already on the object when the brain is added.
  CameraBrain& brain = [&]() -> CameraBrain& {
    cameraObject.AddComponent<Camera>();
    return cameraObject.AddComponent<CameraBrain>();
  }();
  GameObject& target = h.world().CreateObject("Target");

  // Makes a virtual camera that sits at the target's position plus the offset and looks at the
  // target. While the target stays at the origin, the offset is the expected camera position.
  VirtualCamera& MakeCamera(const char* name, Vec3 offset, int priority) {
    auto& v = h.world().CreateObject(name).AddComponent<VirtualCamera>();
    v.SetFollow(&target.transform());
    v.SetLookAt(&target.transform());
    v.SetFollowOffset(offset);
    v.SetPriority(priority);
    return v;
  }
  Vec3 cameraPosition() const { return cameraObject.transform().position(); }
};

TEST_F(BrainFixture, FirstLiveCameraCutsAndAimsAtItsTarget) {
  MakeCamera("Base", {0, 10, -10}, 1);
  target.transform().SetPosition({3, 0, 4});
  h.StepFrames(1);
  // The first live camera has no earlier view to blend from, so one frame is enough to arrive: (3,
  // 0, 4) + (0, 10, -10).
  EXPECT_EQ(cameraPosition(), Vec3(3, 10, -6));
  EXPECT_FALSE(brain.isBlending());
  const Vec3 forward = cameraObject.transform().forward();
  // The dot product of two unit vectors is 1 only when they point the same way, here from the
  // camera back along its offset.
  EXPECT_NEAR(glm::dot(forward, glm::normalize(Vec3(0, -10, 10))), 1, 1e-5);
}

TEST_F(BrainFixture, PriorityChangeBlendsOverTheSetTimeAndCurve) {
  VirtualCamera& base = MakeCamera("Base", {0, 10, 0}, 1);
  VirtualCamera& upgrade = MakeCamera("Upgrade", {8, 10, 0}, 0);
  brain.defaultBlend = {Ease::Linear, 1.0f};
  h.StepFrames(1);
  EXPECT_EQ(brain.liveCamera(), &base);

  base.SetPriority(0);
  upgrade.SetPriority(1);
  h.StepFrames(1);  // the switch frame shows the old view
  EXPECT_EQ(brain.liveCamera(), &upgrade);
  EXPECT_TRUE(brain.isBlending());
  EXPECT_NEAR(cameraPosition().x, 0, 1e-4);
  // Half of the one second blend, so x is half way from 0 to 8.
  h.StepFrames(4);
  EXPECT_NEAR(cameraPosition().x, 4, 1e-4);
  h.StepFrames(4);
  EXPECT_FALSE(brain.isBlending());
  EXPECT_NEAR(cameraPosition().x, 8, 1e-4);

  brain.defaultBlend = {Ease::InOutCubic, 1.0f};
  // Drops below base, which is still at 0, and so blends back from x = 8 to 0. The first of the
  // three frames is the switch at time 0, which leaves two for the curve.
  upgrade.SetPriority(-1);
  h.StepFrames(3);  // 0.25 s of the curve
  EXPECT_NEAR(cameraPosition().x, 8 - 8 * Evaluate(Ease::InOutCubic, 0.25f), 1e-4);
}

TEST_F(BrainFixture, InterruptedBlendStartsFromTheCurrentView) {
  VirtualCamera& a = MakeCamera("A", {0, 5, 0}, 3);
  VirtualCamera& b = MakeCamera("B", {10, 5, 0}, 1);
  VirtualCamera& c = MakeCamera("C", {0, 5, 10}, 0);
  brain.defaultBlend = {Ease::Linear, 1.0f};
  h.StepFrames(1);
  // Now B, at 1, is the highest; C is still at 0.
  a.SetPriority(0);
  h.StepFrames(5);  // half way from A to B: x = 5
  c.SetPriority(5);
  h.StepFrames(5);  // half way from (5, 5, 0) to C
  EXPECT_EQ(brain.liveCamera(), &c);
  // Half way from x = 5 to 0. A blend that started from B's own place at x = 10 would give 5 here.
  EXPECT_NEAR(cameraPosition().x, 2.5f, 1e-4);
  EXPECT_NEAR(cameraPosition().z, 5, 1e-4);
  (void)b;
}

TEST_F(BrainFixture, TiesGoToTheCameraEnabledLastAndZeroBlendCuts) {
  brain.defaultBlend.seconds = 0;
  VirtualCamera& a = MakeCamera("A", {0, 1, 0}, 2);
  h.StepFrames(1);
  VirtualCamera& b = MakeCamera("B", {0, 2, 0}, 2);
  // B has the same priority but was enabled later, so it wins. The heights 1 and 2 tell which
  // camera the view came from.
  h.StepFrames(1);
  EXPECT_EQ(brain.liveCamera(), &b);
  EXPECT_EQ(cameraPosition().y, 2);
  b.gameObject().SetActive(false);
  h.StepFrames(1);
  EXPECT_EQ(brain.liveCamera(), &a);
  EXPECT_EQ(cameraPosition().y, 1);
}

TEST_F(BrainFixture, DampingLagsThenSettlesAndLostTargetsLeaveTheCameraStill) {
  VirtualCamera& v = MakeCamera("Follow", {0, 0, -5}, 1);
  v.SetDamping(1.0f);
  // The first frame cuts to the target at x = 0, so the lag below is measured from there.
  h.StepFrames(1);
  target.transform().SetPosition({10, 0, 0});
  h.StepFrames(8);  // one damping time: 95% of the way
  EXPECT_NEAR(cameraPosition().x, 9.5f, 0.01f);
  h.StepFrames(40);
  EXPECT_NEAR(cameraPosition().x, 10, 1e-3);

  // With its target gone the virtual camera keeps its last position instead of falling back to the
  // origin.
  h.world().Destroy(target);
  h.StepFrames(2);
  EXPECT_NEAR(cameraPosition().x, 10, 1e-3);
}

TEST_F(BrainFixture, InsideTheDeadZoneTheTargetMovesAndTheViewStays) {
  VirtualCamera& v = MakeCamera("Base", {0, 10, -10}, 1);
  // Four units either way along x and none along y or z, where the view follows at once.
  v.SetDeadZone({4, 0, 0});
  h.StepFrames(1);
  const Quat aim = cameraObject.transform().rotation();
  target.transform().SetPosition({-3, 0, 2});  // inside across, outside along z
  h.StepFrames(1);
  // x = -3 lies within the zone and is ignored, while z moves by the full 2, from -10 to -8.
  EXPECT_EQ(cameraPosition(), Vec3(0, 10, -8));
  EXPECT_NEAR(glm::dot(cameraObject.transform().rotation(), aim), 1, 1e-6)
      << "the aim moves with the view, not to the target";
  target.transform().SetPosition({-10, 0, 2});  // the zone's edge drags the view along
  h.StepFrames(1);
  // The target is 6 beyond the edge at -4, so the view moves by 6. The zone now spans x from -10
  // to -2, which is why -8 below moves nothing.
  EXPECT_EQ(cameraPosition(), Vec3(-6, 10, -8));
  target.transform().SetPosition({-8, 0, 2});
  h.StepFrames(1);
  EXPECT_EQ(cameraPosition(), Vec3(-6, 10, -8));
}

}  // namespace
}  // namespace sf
