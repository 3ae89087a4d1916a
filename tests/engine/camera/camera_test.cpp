/*
 * Checks the camera's mapping between world and screen, its matrices, its refusal of bad settings
 * and the choice of the main camera. Pixels count from the bottom left with y up, and the z of a
 * screen point is its depth in front of the camera. Unless a test sets another size, the screen is
 * 1080 x 1920.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/cameras.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct CameraFixture : ::testing::Test {
  testing::HeadlessHarness h;
  GameObject& go = h.world().CreateObject("Main Camera");
  Camera& camera = go.AddComponent<Camera>();
  Cameras& cameras = h.world().Get<Cameras>();
};

void ExpectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraFixture, LeftHandedScreenAxes) {
  cameras.SetScreenSize(1000, 2000);
  // A point on the view axis lands in the middle of the screen, with its distance of 10 as depth.
  const Vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
  ExpectNear(centre, {500, 1000, 10}, 1e-3f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 500);   // +x is to the right
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 1000);  // +y is up
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);     // behind
  // The top edge of the view is at half the vertical field of view.
  const float top = 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, 2000, 1e-2);
}

TEST_F(CameraFixture, ScreenPointToRayRoundTripsForAnyPose) {
  struct Pose {
    Vec3 position;
    Vec3 euler;
    Viewport viewport;
  } poses[] = {
      {{0, 0, 0}, {0, 0, 0}, {}},
      {{5, 20, -15}, {50, 30, 0}, {}},
      {{-3, 7, 2}, {10, 200, 5}, {0.25f, 0.5f, 0.5f, 0.5f}},
  };
  // The centre, two opposite corners and a point off both axes. Some lie outside the smaller
  // viewport of the last pose, and must still map there and back.
  const Vec2 pixels[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1500}};
  for (const Pose& p : poses) {
    go.transform().SetPositionAndRotation(p.position, Euler(p.euler));
    camera.SetViewport(p.viewport);
    for (Vec2 px : pixels) {
      // The ray through a pixel must pass only through points that project back to that pixel. The
      // check takes the point 25 along it.
      const Ray ray = camera.ScreenPointToRay(px);
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
      const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(25));
      EXPECT_NEAR(back.x, px.x, 0.05);
      EXPECT_NEAR(back.y, px.y, 0.05);
      EXPECT_GT(back.z, 0);
    }
  }
}

TEST_F(CameraFixture, RendererMatricesAgreeWithProjection) {
  go.transform().SetPositionAndRotation({2, 10, -8}, Euler(40, 15, 0));
  const Vec3 world{4, 1, 6};
  // Read from right to left: the view matrix takes the world point into camera space, then the
  // projection takes it into clip space.
  const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(world, 1);
  const Vec2 ndc = Vec2(clip) / clip.w;
  const Vec3 screen = camera.WorldToScreenPoint(world);
  // Normalised coordinates run from -1 to 1, so 0 maps to pixel 540 of 1080. The renderer's path
  // must agree with WorldToScreenPoint.
  EXPECT_NEAR((ndc.x + 1) / 2 * 1080, screen.x, 0.05);
  EXPECT_NEAR((ndc.y + 1) / 2 * 1920, screen.y, 0.05);
  EXPECT_GT(clip.w, 0);
}

TEST_F(CameraFixture, RefusesBadSettings) {
  // Each call below is refused whole: the values from before stay, as the checks of screen size,
  // field of view, near plane and viewport width show.
  EXPECT_FALSE(cameras.SetScreenSize(0, 100));
  EXPECT_EQ(cameras.screenSize(), Vec2(1080, 1920));
  camera.SetFieldOfView(0);
  camera.SetFieldOfView(std::nanf(""));
  camera.SetClipPlanes(5, 1);
  camera.SetViewport({0, 0, 0, 1});
  EXPECT_EQ(camera.fieldOfView(), 60);
  EXPECT_EQ(camera.nearClip(), 0.3f);
  EXPECT_EQ(camera.viewport().width, 1);
  // The harness accepts an expectation after its error was logged, so these can follow the calls.
  h.ExpectError("Screen size 0 x 100 refused");
  h.ExpectError("field of view 0 refused");
  h.ExpectError("field of view nan refused");
  h.ExpectError("clip planes 5 .. 1 refused");
  h.ExpectError("viewport of size 0 x 1 refused");
}

TEST_F(CameraFixture, MainPrefersTheTaggedCamera) {
  EXPECT_EQ(cameras.Main(), &camera);
  GameObject& other = h.world().CreateObject("Other");
  Camera& tagged = other.AddComponent<Camera>();
  // A second camera without the tag does not take over from the first.
  EXPECT_EQ(cameras.Main(), &camera);
  other.SetTag("MainCamera");
  EXPECT_EQ(cameras.Main(), &tagged);
  // A disabled camera does not count even with the tag, so the choice falls back to the untagged
  // one.
  other.SetActive(false);
  EXPECT_EQ(cameras.Main(), &camera);
}

}  // namespace
}  // namespace sf
