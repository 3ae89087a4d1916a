/*
 * Boots the real level data in a portrait and a landscape window and checks what is on screen. One
 * test follows the first launch through its tour, one boots a second time to see a view at rest,
 * and one puts the tank on each build spot to check that everything of interest stays in view.
 * World positions are projected to the screen and compared with the laid-out interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/cameras.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_target.h"
#include "game/economy/barracks_builder.h"
#include "game/player/player_mover.h"
#include "game/ui/build_spot_labels.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

// What the player sees of the shipped first level when a launch begins: a first one with
// its tour of the buildings, and a returning one.
struct FirstViewTest : ::testing::TestWithParam<Vec2> {
  testing::GameHarness h;

  // Only sets options: folder and window size must be in place before the boot, which each test
  // does itself.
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
  // A failed ASSERT here leaves only this helper, so the calling test still runs on after a tour
  // that never ends.
  void StepUntilTourEnds() {
    ASSERT_TRUE(h.StepUntil([this] { return !TourRunning(); }, 30));
  }
};

TEST_P(FirstViewTest, TheTourStartsAtTheTankAndEndsWithTheTankClearOfTheControls) {
  h.Boot();
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  // The tour is looked for one frame after the game state is reached, before the point has
  // travelled far from the tank.
  h.Frames(1);
  ASSERT_TRUE(TourRunning());
  EXPECT_LT(Distance(FollowPoint(), Tank()), 1.f) << "the tour begins where the tank stands";
  StepUntilTourEnds();
  h.Seconds(2);  // the base view settles after its blend
  EXPECT_EQ(CameraManager::Instance()->CurrentCamera(), CameraManager::CameraTypes::BASE);

  // Runs the layout now, so the rectangles read below belong to the present frame.
  h.world().Get<UiSystem>().layout().Run();
  // Aims one unit above the tank's origin, at its body instead of the ground beneath it.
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
  // The first run sees the tour through before quitting; booting the same harness again then
  // counts as a returning launch, without a tour.
  h.world().Quit();
  h.Boot();
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  h.Frames(1);
  ASSERT_FALSE(TourRunning());
  // At rest the base camera stands at its follow offset from the follow point, which sits on the
  // tank.
  const Vec3 rest = Tank() + BaseCamera().followOffset();
  const Vec3 first = MainCamera().position();
  EXPECT_LT(Distance(first, rest), 0.05f) << "the first frames show another view";
  EXPECT_LT(Distance(FollowPoint(), Tank()), 0.01f);
  // Compares with the first position and not with the previous frame, so a slow drift would add up
  // and be caught.
  for (int frame = 0; frame < 30; ++frame) {
    h.Frames(1);
    ASSERT_LT(Distance(MainCamera().position(), first), 0.01f)
        << "the view swings at frame " << frame;
  }
}

TEST_P(FirstViewTest, TheBaseViewKeepsBothSpotsWholeWhileTheTankDrivesToEither) {
  h.BootToGame();
  StepUntilTourEnds();
  Camera& camera = *h.world().Get<Cameras>().Main();
  const Vec2 screen = GetParam();
  // Three per cent of the shorter side: 16.2 pixels for 540 x 960 and 21.6 for 1280 x 720.
  const float margin = 0.03f * std::min(screen.x, screen.y);
  const Rect inside{Vec2(margin), screen - Vec2(margin)};
  const auto within = [&](Vec2 p) {
    return p.x >= inside.min.x && p.x <= inside.max.x && p.y >= inside.min.y && p.y <= inside.max.y;
  };
  const auto seen = [&](Vec3 world) {
    const Vec3 p = camera.WorldToScreenPoint(world);
    // A point behind the camera can still project to coordinates inside the screen, so its depth
    // must be positive too.
    return p.z > 0 && within(Vec2(p.x, p.y));
  };
  // Two opposite corners are enough, because both the rectangle and the allowed area are aligned
  // with the screen axes.
  const auto rectSeen = [&](const Rect& r) { return within(r.min) && within(r.max); };
  const std::vector<BarracksBuilder*> spots = h.world().FindObjectsOfType<BarracksBuilder>();
  ASSERT_EQ(spots.size(), 2u);
  const BuildSpotLabels* labels = h.world().FindObjectOfType<BuildSpotLabels>();
  ASSERT_NE(labels, nullptr);
  for (const BarracksBuilder* to : spots) {
    // With the tank on one spot, the loop below checks both, so the far one must stay whole as
    // well.
    PlayerMover::Instance()->transform().SetPosition(to->transform().position());
    h.Seconds(2);  // the view settles
    h.world().Get<UiSystem>().layout().Run();
    const float x = to->transform().position().x;
    EXPECT_TRUE(seen(Tank())) << "tank at x " << x;
    const Rect bar = h.world().Find("HealthBar")->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(rectSeen(bar)) << "health bar, tank at x " << x;
    for (const BarracksBuilder* spot : spots) {
      const Vec3 centre = spot->transform().position();
      const Vec3 half = spot->GetComponent<BoxCollider>()->size() * 0.5f;
      // The signs pick the four corners on the ground: x takes the collider's half width, the
      // second number its half depth along z, and the height stays that of the centre.
      for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)})
        EXPECT_TRUE(seen(centre + Vec3(corner.x * half.x, 0, corner.y * half.z)))
            << "outline corner " << corner.x << ", " << corner.y << " of the spot at x " << centre.x
            << ", tank at x " << x;
      const Text* label = labels->ShownLabel(*spot);
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(rectSeen(label->GetComponent<RectTransform>()->screenRect()))
          << "price label of the spot at x " << centre.x << ", tank at x " << x;
    }
  }
}

// The test name comes from the shape: 540 is less than 960, so that run is called Portrait.
INSTANTIATE_TEST_SUITE_P(Orientations, FirstViewTest,
                         ::testing::Values(Vec2(540, 960), Vec2(1280, 720)), [](const auto& param) {
                           return param.param.x < param.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace sf
