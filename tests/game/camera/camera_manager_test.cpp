/*
 * Checks how the manager picks the live camera by raising its priority above the others, and how
 * going back unwinds to the base view. The fixture builds a bare rig of three virtual cameras
 * without a game level, and the tests read the manager's current and previous types together with
 * the raw priorities.
 */
#include "game/camera/camera_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

using Types = CameraManager::CameraTypes;

struct CameraManagerTest : ::testing::Test {
  testing::HeadlessHarness h;
  CameraManager* manager = nullptr;
  std::vector<VirtualCamera*> cams;

  void SetUp() override {
    h.world().BeginConstruction();
    GameObject& rig = h.world().CreateObject("Cameras");
    manager = &rig.AddComponent<CameraManager>();
    // The order matters: a camera's index in the list is its CameraTypes value, so the base camera
    // comes first and starts highest.
    for (int priority : {10, 5, 5}) {
      cams.push_back(
          &h.world().CreateObject("Cam", &rig.transform()).AddComponent<VirtualCamera>());
      cams.back()->SetPriority(priority);
      manager->cameras.emplace_back(cams.back());
    }
    h.world().EndConstruction();
  }
  std::vector<int> Priorities() const {
    std::vector<int> p;
    for (auto* c : cams) p.push_back(c->priority());
    return p;
  }
};

TEST_F(CameraManagerTest, StartsOnBaseWithTheSetUpPriorities) {
  EXPECT_EQ(manager->CurrentCamera(), Types::BASE);
  EXPECT_EQ(Priorities(), (std::vector<int>{10, 5, 5}));
  // Choosing the view already live, or going back with nothing to go back to, must leave the
  // priorities as they were.
  manager->ChangeCamera(Types::BASE);
  manager->ChangeCameraToPrevoius();
  EXPECT_EQ(Priorities(), (std::vector<int>{10, 5, 5}));
}

// Choosing the live view again must not make it its own previous one, or going back would stay
// there. Going back also unwinds instead of swapping: after FOLLOW, UPGRADE and back, the previous
// view is BASE, not UPGRADE.
TEST_F(CameraManagerTest, SwitchSequences) {
  struct Step {
    int change;  // camera type, or -1 for going back
    Types live;
    Types previous;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"upgrade and back, twice back",
       {{1, Types::UPGRADE, Types::BASE},
        {-1, Types::BASE, Types::BASE},
        {-1, Types::BASE, Types::BASE}}},
      {"far from home, then home",
       {{2, Types::FOLLOW, Types::BASE},
        {2, Types::FOLLOW, Types::BASE},
        {-1, Types::BASE, Types::BASE}}},
      // The base view comes back after the upgrade window closes following a follow phase.
      {"follow, upgrade, close, home",
       {{2, Types::FOLLOW, Types::BASE},
        {1, Types::UPGRADE, Types::FOLLOW},
        {-1, Types::FOLLOW, Types::BASE},
        {-1, Types::BASE, Types::BASE}}},
  };
  for (const Case& c : cases) {
    // The cases share one manager, so each starts by unwinding whatever the last one left.
    while (manager->CurrentCamera() != Types::BASE || manager->PreviousCamera() != Types::BASE)
      manager->ChangeCameraToPrevoius();
    for (const Step& s : c.steps) {
      if (s.change < 0)
        manager->ChangeCameraToPrevoius();
      else
        manager->ChangeCamera(static_cast<Types>(s.change));
      EXPECT_EQ(manager->CurrentCamera(), s.live) << c.name;
      EXPECT_EQ(manager->PreviousCamera(), s.previous) << c.name;
      const std::vector<int> p = Priorities();
      for (size_t i = 0; i < p.size(); ++i) {
        if (i != static_cast<size_t>(s.live)) {
          // Strictly greater, since a tie would leave the choice of live camera open.
          EXPECT_GT(p[static_cast<size_t>(s.live)], p[i]) << c.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace sf
