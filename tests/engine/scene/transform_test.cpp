/*
 * Tests that world poses, their inverses and change stamps stay right when anything above a
 * transform in the hierarchy changes. Each test runs a table of changes on one small tree and
 * checks the child after every entry. The changes pile up, so an entry depends on the parenting
 * and poses left by those before it.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/world.h"

namespace sf {
namespace {

struct TransformTest : ::testing::Test {
  // Must come first: members are built in order, and each transform below is created in this
  // world, some under the one before.
  World world;
  Transform& grand = world.CreateObject("grand").transform();
  Transform& parent = world.CreateObject("parent", &grand).transform();
  Transform& child = world.CreateObject("child", &parent).transform();
  Transform& other = world.CreateObject("other").transform();
};

// Readers of the stamp (the crowd, the physics sync) skip whatever kept its stamp, so every
// change of the world pose must grow it, whoever made it.
TEST_F(TransformTest, EveryChangeOfTheWorldPoseGrowsTheStamp) {
  // Order matters here: moving the parent or grandparent reaches the child only while it hangs
  // below them. Reparenting that keeps the world pose is expected to grow the stamp as well.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"local position",
       [&] {
         child.SetLocalPosition({1, 2, 3});
       }},
      {"local rotation", [&] { child.SetLocalRotation(Euler(0, 30, 0)); }},
      {"local scale", [&] { child.SetLocalScale(Vec3(2)); }},
      {"position",
       [&] {
         child.SetPosition({4, 0, 0});
       }},
      {"rotation", [&] { child.SetRotation(Euler(10, 0, 0)); }},
      {"parent moved",
       [&] {
         parent.SetPosition({0, 1, 0});
       }},
      {"grandparent turned",
       [&] {
         grand.Rotate({0, 45, 0});
       }},
      {"grandparent scaled", [&] { grand.SetLocalScale(Vec3(3)); }},
      {"new parent, pose kept", [&] { child.SetParent(&other); }},
      {"new parent, local kept", [&] { child.SetParent(&grand, false); }},
      {"to the root", [&] { child.SetParent(nullptr); }},
      {"back under a parent", [&] { child.SetParent(&parent, false); }},
      {"look at", [&] { child.LookAt(Vec3(50, 0, 50)); }},
      {"translate",
       [&] {
         child.Translate({0, 0, 1});
       }},
  };
  for (const auto& [what, change] : changes) {
    const uint64_t before = child.changeStamp();
    change();
    EXPECT_GT(child.changeStamp(), before) << what;
    const uint64_t after = child.changeStamp();
    (void)child.position();
    (void)child.worldToLocalMatrix();
    EXPECT_EQ(child.changeStamp(), after) << what << ": reading changes nothing";
  }
  const uint64_t held = child.changeStamp();
  // The child hung under this object earlier in the table but has since moved back under its first
  // parent, so the old link must have no effect.
  other.SetPosition({9, 9, 9});
  EXPECT_EQ(child.changeStamp(), held) << "an unrelated object moved";
  EXPECT_NE(world.CreateObject("fresh").transform().changeStamp(), held)
      << "a new Transform never starts on a stamp another one holds";
}

// The inverse is kept between changes: it must follow every change above the child too.
TEST_F(TransformTest, PlacingUnderAParentFollowsTheParentsChanges) {
  const Vec3 target{3, -1, 7};
  // The fourth change hangs the parent under another object, so the fifth reaches the child
  // through an ancestor it did not have at the start.
  const std::function<void()> changes[] = {
      [&] { parent.SetPosition({5, 0, 0}); },      [&] { grand.SetRotation(Euler(0, 90, 0)); },
      [&] { parent.SetLocalScale({2, 1, 0.5f}); }, [&] { parent.SetParent(&other); },
      [&] { other.SetPosition({-4, 2, 1}); },
  };
  for (const auto& change : changes) {
    change();
    // Placing by world position goes through the inverse of the parent's matrix; one left over
    // from before the change would put the child somewhere else.
    child.SetPosition(target);
    EXPECT_NEAR(glm::distance(child.position(), target), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(parent.InverseTransformPoint(parent.TransformPoint(target)), target),
                0, 1e-4f);
  }
}

// A move marks only the node that moved: a descendant read before it must still follow.
TEST_F(TransformTest, ADescendantReadBeforeAnAncestorChangesFollowsIt) {
  parent.SetLocalPosition({0, 0, 2});
  child.SetLocalPosition({1, 0, 0});
  // Expected positions follow from the local offsets (0, 0, 2) and (1, 0, 0). With the grandparent
  // at x = 10 the child is at (11, 0, 2). Turning the parent by 90 degrees makes the child's
  // offset (0, 0, -1), giving (10, 0, 1), and doubling the grandparent's scale gives (10, 0, 2).
  // Under the other object, still at the origin, the kept local pose gives (0, 0, 1).
  const std::pair<std::function<void()>, Vec3> changes[] = {
      {[&] {
         grand.SetPosition({10, 0, 0});
       },
       {11, 0, 2}},
      {[&] { parent.SetLocalRotation(Euler(0, 90, 0)); }, {10, 0, 1}},
      {[&] { grand.SetLocalScale(Vec3(2)); }, {10, 0, 2}},
      {[&] { parent.SetParent(&other, false); }, {0, 0, 1}},
      {[&] {
         other.SetPosition({0, 5, 0});
       },
       {0, 5, 1}},
  };
  for (const auto& [change, expected] : changes) {
    (void)child.position();
    change();
    EXPECT_NEAR(glm::distance(child.position(), expected), 0, 1e-4f) << expected.x;
    // The child's world position must map back to its own origin, which checks that the inverse
    // was renewed along with the pose.
    EXPECT_NEAR(glm::distance(child.InverseTransformPoint(expected), Vec3(0)), 0, 1e-4f);
  }
}

}  // namespace
}  // namespace sf
