#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/cameras.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_target.h"
#include "game/economy/barracks_builder.h"
#include "game/player/player_mover.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

// What the player sees of the shipped first level when a launch begins: a first one with
// its tour of the buildings, and a returning one.
struct FirstViewTest : ::testing::TestWithParam<Vec2> {
  testing::GameHarness h;

  void SetUp() override {
    h.options().contentFolder = STEELFRONT_SOURCE_DIR "/data";
    h.options().width = static_cast<int>(GetParam().x);
    h.options().height = static_cast<int>(GetParam().y);
  }
  Vec3 Tank() { return PlayerMover::Instance()->transform().position(); }
  Vec3 FollowPoint() { return CameraTarget::Instance()->transform().position(); }
  Transform& MainCamera() { return h.world().FindObjectOfType<CameraBrain>()->transform(); }
  VirtualCamera& BaseCamera() { return *CameraManager::Instance()->cameras[0].Get(); }
  bool TourRunning() { return CameraTarget::Instance()->ShowingTarget(); }
  void StepUntilTourEnds() {
    ASSERT_TRUE(h.StepUntil([this] { return !TourRunning(); }, 30));
  }
};

TEST_P(FirstViewTest, TheTourStartsAtTheTankAndEndsWithTheTankClearOfTheControls) {
  h.Boot();
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  h.Frames(1);
  ASSERT_TRUE(TourRunning());
  EXPECT_LT(Distance(FollowPoint(), Tank()), 1.f) << "the tour begins where the tank stands";
  StepUntilTourEnds();
  h.Seconds(2);  // the base view settles after its blend
  EXPECT_EQ(CameraManager::Instance()->CurrentCamera(), CameraManager::CameraTypes::BASE);

  h.world().Get<UiSystem>().layout().Run();
  const Vec3 seen = h.world().Get<Cameras>().Main()->WorldToScreenPoint(Tank() + Vec3(0, 1, 0));
  const Vec2 tank(seen.x, seen.y);
  EXPECT_GT(tank.x, 0);
  EXPECT_LT(tank.x, GetParam().x);
  EXPECT_GT(tank.y, 0);
  EXPECT_LT(tank.y, GetParam().y);
  // (The support button stays hidden until support tanks can be called.)
  for (const char* control : {"Joystick", "SettingsButton", "CoinCounter"}) {
    GameObject* go = h.world().Find(control);
    ASSERT_NE(go, nullptr) << control;
    const Rect r = go->GetComponent<RectTransform>()->screenRect();
    EXPECT_FALSE(r.Contains(tank)) << "the tank sits under " << control;
  }
}

TEST_P(FirstViewTest, AReturningLaunchOpensOnTheBaseViewAtRest) {
  h.BootToGame();
  StepUntilTourEnds();
  h.world().Quit();
  h.Boot();
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  h.Frames(1);
  ASSERT_FALSE(TourRunning());
  const Vec3 rest = Tank() + BaseCamera().followOffset();
  const Vec3 first = MainCamera().position();
  EXPECT_LT(Distance(first, rest), 0.05f) << "the first frames show another view";
  EXPECT_LT(Distance(FollowPoint(), Tank()), 0.01f);
  for (int frame = 0; frame < 30; ++frame) {
    h.Frames(1);
    ASSERT_LT(Distance(MainCamera().position(), first), 0.01f)
        << "the view swings at frame " << frame;
  }
}

TEST_P(FirstViewTest, TheBaseViewKeepsBothSpotsWhileTheTankDrivesToEither) {
  h.BootToGame();
  StepUntilTourEnds();
  Camera& camera = *h.world().Get<Cameras>().Main();
  const auto onScreen = [&](Vec3 world) {
    const Vec3 p = camera.WorldToScreenPoint(world);
    return p.z > 0 && p.x > 0 && p.x < GetParam().x && p.y > 0 && p.y < GetParam().y;
  };
  std::vector<Vec3> spots;
  for (BarracksBuilder* spot : h.world().FindObjectsOfType<BarracksBuilder>())
    spots.push_back(spot->transform().position());
  ASSERT_EQ(spots.size(), 2u);
  for (const Vec3& to : spots) {
    PlayerMover::Instance()->transform().SetPosition(to);
    h.Seconds(2);  // the view settles
    EXPECT_TRUE(onScreen(Tank())) << "tank at x " << to.x;
    for (const Vec3& spot : spots)
      EXPECT_TRUE(onScreen(spot)) << "spot at x " << spot.x << ", tank at x " << to.x;
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, FirstViewTest,
                         ::testing::Values(Vec2(540, 960), Vec2(1280, 720)), [](const auto& info) {
                           return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace sf
