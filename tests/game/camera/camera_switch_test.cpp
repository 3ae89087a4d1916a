/*
 * Checks in the booted game that the manager's chosen view and the camera the brain really shows
 * agree as the player opens the upgrade window, drives off and returns home. The tests move the
 * player relative to the home point, let the view settle, then compare both sides.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_target.h"
#include "game/player/player_mover.h"
#include "game/ui/home_point.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

using Types = CameraManager::CameraTypes;

struct CameraSwitchTest : ::testing::Test {
  testing::GameHarness h;
  CameraManager* cameras = nullptr;

  void SetUp() override {
    h.BootToGame();
    cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
  }
  // Places the player at an offset from home, so the tests do not depend on where the level puts
  // it.
  void Teleport(Vec3 offsetFromHome) {
    PlayerMover::Instance()->transform().SetPosition(HomePoint::Instance()->transform().position() +
                                                     offsetFromHome);
    h.Seconds(2);  // the view settles after its blend
  }
  void OpenUpgrade() {
    h.world().FindObjectOfType<WindowManager>()->OpenWindow(WindowType::Upgrade, true);
    h.Frames(1);
  }
  // Asks the brain rather than the manager, so a type change that never reached the cameras would
  // show.
  VirtualCamera* Live() { return h.world().FindObjectOfType<CameraBrain>()->liveCamera(); }
};

TEST_F(CameraSwitchTest, EveryViewTracksTheFollowPointAndBaseIsLiveAtStart) {
  EXPECT_EQ(cameras->CurrentCamera(), Types::BASE);
  EXPECT_EQ(Live(), cameras->cameras[0].Get());
  for (auto& cam : cameras->cameras) {
    EXPECT_EQ(cam->follow(), &CameraTarget::Instance()->transform());
    EXPECT_EQ(cam->lookAt(), &CameraTarget::Instance()->transform());
  }
  EXPECT_NEAR(Distance(CameraTarget::Instance()->transform().position(),
                       PlayerMover::Instance()->transform().position()),
              0, 1e-3f);
}

TEST_F(CameraSwitchTest, UpgradeFollowAndBackHome) {
  OpenUpgrade();
  EXPECT_EQ(cameras->CurrentCamera(), Types::UPGRADE);
  EXPECT_EQ(Live(), cameras->cameras[1].Get());
  ASSERT_TRUE(h.Tap("CloseUpgradeButton").ok());
  EXPECT_EQ(cameras->CurrentCamera(), Types::BASE);

  Teleport({0, 0, 60});  // far from home, home off-screen
  EXPECT_EQ(cameras->CurrentCamera(), Types::FOLLOW);
  EXPECT_EQ(Live(), cameras->cameras[2].Get());
  // Opened from the follow view this time, so closing must return to FOLLOW and not fall back to
  // BASE.
  OpenUpgrade();
  EXPECT_EQ(cameras->CurrentCamera(), Types::UPGRADE);  // the home pointer leaves it alone
  ASSERT_TRUE(h.Tap("CloseUpgradeButton").ok());
  EXPECT_EQ(cameras->CurrentCamera(), Types::FOLLOW);
  Teleport({0, 0, 5});
  EXPECT_EQ(cameras->CurrentCamera(), Types::BASE);  // the base view comes back at home
}

// 60 units away switches to the follow view in the test above; 40 units must not, so leaving the
// screen is not enough by itself.
TEST_F(CameraSwitchTest, NearHomeTheFollowViewIsNotUsedEvenWithHomeOffScreen) {
  Teleport({40, 0, 0});
  EXPECT_EQ(cameras->CurrentCamera(), Types::BASE);
}

}  // namespace
}  // namespace sf
