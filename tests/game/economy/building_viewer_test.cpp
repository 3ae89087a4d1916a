/*
 * Runs a camera tour over three buildings in a headless world and checks the order of the stops,
 * the time it takes, the stored ShowBuildings flag and what happens when targets are missing. The
 * fixture opens storage on a temporary folder; MakeLevel then builds the player, camera target,
 * buildings and viewer, and the tests step frames and watch where the camera target stands. A
 * second MakeLevel in the same world acts as the next level and shares the stored flag with the
 * first.
 */
#include "game/economy/building_viewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/storage.h"
#include "game/camera/camera_target.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct BuildingViewerTest : ::testing::Test {
  testing::TempFolder folder;
  testing::HeadlessHarness h;
  GameObject* player = nullptr;
  CameraTarget* point = nullptr;
  std::vector<GameObject*> buildings;

  void SetUp() override { h.world().Get<Storage>().Open(folder.path()); }
  BuildingViewer& MakeLevel() {
    player = &h.world().CreateObject("Player");
    point = &h.world().CreateObject("CameraTarget").AddComponent<CameraTarget>();
    point->SetPlayer(*player);
    // MakeLevel runs twice in a test; without this the second viewer would get the first level's
    // buildings as well, six targets in place of three.
    buildings.clear();
    for (Vec3 at : {Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)}) {
      buildings.push_back(&h.world().CreateObject("Building"));
      buildings.back()->transform().SetPosition(at);
    }
    auto& viewer = h.world().CreateObject("Viewer").AddComponent<BuildingViewer>();
    // Targets, speed and look time are set after AddComponent, so they count for the tour only
    // because no frame runs before the caller steps the world.
    for (GameObject* b : buildings) viewer.cameraTargets.emplace_back(b);
    viewer.speed = 20;
    viewer.lookTime = 0.5f;
    return viewer;
  }
  bool Near(const GameObject& go) const {
    return Distance(point->transform().position(), go.transform().position()) < 0.1f;
  }
};

TEST_F(BuildingViewerTest, ShowsEachBuildingInOrderThenReturnsOnce) {
  MakeLevel();
  std::vector<int> visited;
  for (int step = 0; step < 400; ++step) {
    h.StepFrames(1);
    // The point stays near a building for many frames; a stop is recorded only when its index
    // differs from the last one recorded.
    for (int i = 0; i < 3; ++i)
      if (Near(*buildings[static_cast<size_t>(i)]) && (visited.empty() || visited.back() != i))
        visited.push_back(i);
    if (!visited.empty() && !point->ShowingTarget()) break;
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(point->ShowingTarget());
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("ShowBuildings"), 1);
  // Four 10-unit legs at 20 u/s and two stays of 0.5 s.
  EXPECT_NEAR(h.time(), 40.0 / 20 + 1.0, 0.2);

  // The next level's viewer does nothing.
  MakeLevel();
  h.StepFrames(2);
  EXPECT_FALSE(point->ShowingTarget());
}

TEST_F(BuildingViewerTest, MissingBuildingsAreSkippedAndAnEmptyTourDoesNothing) {
  MakeLevel();
  h.world().Destroy(*buildings[1]);
  // The clock must also pass 1 s, or the wait could succeed before the tour has begun.
  ASSERT_TRUE(h.StepUntil([&] { return !point->ShowingTarget() && h.time() > 1; }, 10));
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("ShowBuildings"), 1);

  // The flag left by the first tour would stop the second viewer by itself, and the empty list
  // would go untested.
  h.world().Get<Storage>().prefs().DeleteKey("ShowBuildings");
  MakeLevel().cameraTargets.clear();
  h.StepFrames(2);
  EXPECT_FALSE(point->ShowingTarget());
  EXPECT_FALSE(h.world().Get<Storage>().prefs().HasKey("ShowBuildings"));
}

}  // namespace
}  // namespace sf
