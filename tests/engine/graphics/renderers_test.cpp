/*
 * Covers what the renderer components hand to drawing code, without drawing anything. Mesh
 * renderers register with Graphics, and Listed reads that registry back after objects are enabled,
 * hidden or destroyed. Lines, trails and the sun are checked through the points and directions
 * they compute from their Transform. RenderQuality is tested on its own, with only a log capture,
 * because it needs no world.
 */
#include <gtest/gtest.h>

#include "engine/graphics/directional_light.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct RendererTest : ::testing::Test {
  testing::HeadlessHarness h;
  World& w() { return h.world(); }
  Graphics& g() { return w().Get<Graphics>(); }
  // Copies the registry into a vector of pointers so a test can compare exactly which renderers
  // are in it.
  std::vector<MeshRenderer*> Listed() {
    std::vector<MeshRenderer*> out;
    g().meshRenderers().ForEach([&](MeshRenderer& r) { out.push_back(&r); });
    return out;
  }
};

TEST_F(RendererTest, OnlyActiveEnabledRenderersAreListed) {
  GameObject& parent = w().CreateObject("tank");
  GameObject& a = w().CreateObject("hull", &parent.transform());
  GameObject& b = w().CreateObject("turret", &parent.transform());
  auto& ra = a.AddComponent<MeshRenderer>(g().Primitive(PrimitiveType::Box),
                                          MakeMaterial("blue", {0, 0, 1, 1}));
  auto& rb = b.AddComponent<MeshRenderer>(g().Primitive(PrimitiveType::Cylinder), nullptr);
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_TRUE(ra.visible());

  ra.SetEnabled(false);
  EXPECT_FALSE(ra.visible());
  // A renderer without a material is still listed.
  EXPECT_EQ(Listed(), std::vector<MeshRenderer*>{&rb});
  // Hiding the parent takes out the turret, although its own renderer and object were not touched.
  parent.SetActive(false);
  EXPECT_TRUE(Listed().empty());
  parent.SetActive(true);
  ra.SetEnabled(true);
  EXPECT_EQ(Listed().size(), 2u);
  w().Destroy(b);
  // The list is read only after a frame has passed since Destroy.
  h.StepFrames(1);
  EXPECT_EQ(Listed(), std::vector<MeshRenderer*>{&ra});
}

TEST_F(RendererTest, MaterialSlotsSwapAndFallBackToTheLast) {
  GameObject& go = w().CreateObject("soldier");
  auto& r = go.AddComponent<MeshRenderer>();
  // With no slots there is nothing to fall back to, so the answer is null.
  EXPECT_EQ(r.MaterialFor(0), nullptr);
  const MaterialRef skin = MakeMaterial("skin", {1, 1, 1, 1});
  const MaterialRef dead = MakeMaterial("dead", {0.2f, 0.2f, 0.2f, 1});
  // Setting slot 2 of an empty list grows it to three slots, 0 to 2.
  r.SetMaterial(2, skin);
  EXPECT_EQ(r.materials().size(), 3u);
  // Slot 5 is past the end, so the last slot, 2, answers.
  EXPECT_EQ(r.MaterialFor(5), skin.get());
  r.SetMaterials({dead});
  EXPECT_EQ(r.MaterialFor(1), dead.get());
  EXPECT_EQ(r.material(), dead);
  EXPECT_FALSE(r.visible());  // no mesh yet
  r.SetMesh(g().Primitive(PrimitiveType::Capsule));
  EXPECT_TRUE(r.visible());
  // Asking for the same primitive twice gives the same mesh.
  EXPECT_EQ(r.mesh(), g().Primitive(PrimitiveType::Capsule));
}

TEST_F(RendererTest, LinePointsInLocalOrWorldSpaceAndBadIndexIsLogged) {
  GameObject& go = w().CreateObject("laser");
  go.transform().SetPosition({1, 2, 3});
  auto& line = go.AddComponent<LineRenderer>();
  // The count comes first, since a position can only be set at an index below it.
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 5});
  EXPECT_EQ(line.WorldPosition(1), Vec3(0, 0, 5));
  line.useWorldSpace = false;
  // The local point (0, 0, 5) is moved by the object's position (1, 2, 3).
  EXPECT_EQ(line.WorldPosition(1), Vec3(1, 2, 8));
  // Index 2 is one past the end: it is logged and the line does not grow.
  line.SetPosition(2, {9, 9, 9});
  h.ExpectError("point 2 set but it has 2 points");
  EXPECT_EQ(line.positionCount(), 2u);
}

TEST_F(RendererTest, TrailLaysPointsAsItMovesAndForgetsOldOnes) {
  GameObject& go = w().CreateObject("shell");
  auto& trail = go.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 6; ++i) {
    go.transform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
    h.StepFrames(1);
  }
  // Moves of 0.2 with points at least 0.5 apart: at 0 and 0.6 only.
  ASSERT_EQ(trail.points().size(), 2u);
  EXPECT_FLOAT_EQ(trail.points()[1].position.z, 0.6f);
  // The first point was laid five frames ago: 5 / 60 = 0.083 s, a third of the 0.25 s it lasts.
  // AgeOf gives that fraction, not seconds.
  EXPECT_NEAR(trail.AgeOf(trail.points()[0], w().clock().time()), 5.0 / 60 / 0.25, 1e-3);

  // 0.3 s is longer than the trail's 0.25 s, so both earlier points run out.
  h.StepSeconds(0.3);
  EXPECT_EQ(trail.points().size(), 1u);  // only the one laid after the others expired
  trail.Clear();
  trail.emitting = false;
  go.transform().SetPosition({0, 0, 9});
  // The object jumped 9 units, yet with emitting off no point is laid.
  h.StepFrames(1);
  EXPECT_TRUE(trail.points().empty());
}

TEST_F(RendererTest, SunIsTheEnabledLight) {
  EXPECT_EQ(g().sun(), nullptr);
  GameObject& go = w().CreateObject("sun");
  // A pitch of 50 degrees tips forward downwards, hence the negative y below.
  go.transform().SetRotation(Euler(50, -30, 0));
  auto& sun = go.AddComponent<DirectionalLight>();
  EXPECT_EQ(g().sun(), &sun);
  EXPECT_LT(sun.direction().y, 0);
  go.SetActive(false);
  EXPECT_EQ(g().sun(), nullptr);
}

TEST(RenderQuality, LevelsOutsideTheListUseTheNearestAndAnEmptyListIsRefused) {
  LogCapture log;
  RenderQuality q;
  q.SetLevels({{false, 0, 0}, {true, 1024, 0}, {true, 4096, 8}});
  // Levels run from 0 to 2, so -3 reads level 0 and 9 reads level 2.
  EXPECT_EQ(q.ForLevel(-3).shadowMapSize, 0);
  EXPECT_EQ(q.ForLevel(1).shadowMapSize, 1024);
  EXPECT_EQ(q.ForLevel(9).msaaSamples, 8);
  // The refused call keeps the three levels set before.
  q.SetLevels({});
  EXPECT_EQ(q.levels().size(), 3u);
  EXPECT_TRUE(log.Contains("needs at least one level"));
}

}  // namespace
}  // namespace sf
