/*
 * A pointer follows a target that is moved by hand, with one frame stepped before each reading.
 * One test reads its off-screen flag against a camera, the other its position on the canvas around
 * a fixed place.
 */
#include "game/ui/way_pointer.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_controller.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(WayPointer, OffScreenByTheScreenEdgesAndBehindTheCamera) {
  testing::HeadlessHarness h;
  h.world().CreateObject("Main Camera").AddComponent<Camera>();  // at the origin, looking along +z
  h.world().CreateObject("Player").AddComponent<PlayerController>();
  GameObject& target = h.world().CreateObject("Target");
  auto& pointer = h.world().CreateObject("Pointer").AddComponent<WayPointer>();
  pointer.SetTarget(&target);
  struct Case {
    Vec3 at;
    bool offScreen;
  };
  // An offset of 200 at depth 20 lies about 84 degrees off the view axis, well past the screen
  // edge.
  for (const Case c : {Case{{0, 0, 20}, false}, Case{{200, 0, 20}, true}, Case{{0, -200, 20}, true},
                       Case{{0, 0, -20}, true}}) {  // straight behind projects onto the centre
    target.transform().SetPosition(c.at);
    h.StepFrames(1);
    EXPECT_EQ(pointer.IsOffScreen(), c.offScreen) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
}

TEST(WayPointer, APointerWithARadiusStandsOnTheTargetsSideOfItsPlace) {
  testing::HeadlessHarness h;
  h.world().CreateObject("Player").AddComponent<PlayerController>();
  GameObject& target = h.world().CreateObject("Target");
  GameObject& go = h.world().CreateObject("Pointer");
  go.AddComponent<RectTransform>().anchoredPosition = Vec2(10, 20);
  auto& pointer = go.AddComponent<WayPointer>();
  pointer.orbitRadius = 100;
  pointer.SetTarget(&target);
  struct Case {
    Vec3 at;  // world +x is screen right, +z screen up
    Vec2 expected;
  };
  // The expected point is (10, 20) plus 100 times the direction from the player at the origin to
  // the target, so the distance does not count. For (-3, 0, 3) the direction is (-0.7071, 0.7071),
  // which gives 70.71 left and up. Each case starts from (10, 20) again, so offsets must not add
  // up from frame to frame.
  for (const Case c : {Case{{50, 0, 0}, {110, 20}}, Case{{0, 0, -50}, {10, -80}},
                       Case{{-3, 0, 3}, {10 - 70.71f, 20 + 70.71f}}}) {
    target.transform().SetPosition(c.at);
    h.StepFrames(1);
    const Vec2 p = go.GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(glm::distance(p, c.expected), 0, 0.05f) << c.at.x << "," << c.at.z;
  }
}

}  // namespace
}  // namespace sf
