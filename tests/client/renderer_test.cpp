/*
 * Small scenes are rendered with a real GL context, and the pixels read back are judged by loose
 * colour limits rather than against stored pictures. The fixture puts the scene into a headless
 * world; a test may change the scene or `view`, then calls Draw and looks up pixels with At. Each
 * Renderer is created inside a test body, after SetUp has made the GL context ready. The last test
 * goes through the screenshot functions instead and reads the PNG from disk.
 */
#include "client/renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>

#include "client/screenshot.h"
#include "client/view_source.h"
#include "engine/camera/camera.h"
#include "engine/graphics/directional_light.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/services/quality_settings.h"
#include "engine/ui/screen.h"
#include "tests/client/gl_test_context.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

using testing::Rgb;

// A sunny floor with a red cube at the origin, seen from the front and above.
struct RendererTest : ::testing::Test {
  testing::HeadlessHarness h;
  // Taken from the world inside `h`, so it must stay declared after `h`.
  Graphics& g = h.world().Get<Graphics>();
  RenderView view = LookAtView({0, 3, -4}, {0, 0.5f, 0}, 40);

  void SetUp() override { testing::UseGlContext(); }
  RendererTest() {
    GameObject& sun = h.world().CreateObject("sun");
    sun.transform().SetRotation(Euler(50, 30, 0));
    sun.AddComponent<DirectionalLight>();
    Spawn("floor", PrimitiveType::Plane, {0, 0, 0}, Vec3(1), ColorFromHex("#D8C391"));
    Spawn("cube", PrimitiveType::Box, {0, 0.5f, 0}, Vec3(1), ColorFromHex("#D9453B"));
  }
  MeshRenderer& Spawn(const char* name, PrimitiveType type, Vec3 at, Vec3 scale, Color color) {
    GameObject& go = h.world().CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    return go.AddComponent<MeshRenderer>(g.Primitive(type), MakeMaterial(name, color));
  }
  // The parameter h hides the harness of the same name, hence this->h for the world.
  std::vector<uint8_t> Draw(Renderer& r, int w, int h) {
    r.Render(this->h.world(), view, w, h);
    std::vector<uint8_t> px;
    r.target().ReadPixels(px);
    return px;
  }
  // Four bytes per pixel, rows from the top, alpha left out. In a picture 160 wide, (80, 60)
  // starts at byte (60 * 160 + 80) * 4 = 38720.
  static Rgb At(const std::vector<uint8_t>& px, int w, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  static int Brightness(Rgb c) { return c.r + c.g + c.b; }
};

TEST_F(RendererTest, RedCubeInTheCentreComesOutRedThere) {
  Renderer r;
  const auto px = Draw(r, 160, 120);
  const Rgb c = At(px, 160, 80, 60);
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, c.r / 2);
  EXPECT_LT(c.b, c.r / 2);
  const Rgb corner = At(px, 160, 2, 2);  // the sky, above the floor
  EXPECT_GT(corner.b, corner.r);
  // One batch for the floor and one for the cube, which differ in both mesh and material.
  EXPECT_EQ(r.stats().batches, 2);
}

TEST_F(RendererTest, FacesTowardsTheSunAreBrighterThanFacesAway) {
  Renderer r;
  // From this side the cube's +x face is in view. Light travelling towards +x cannot strike it
  // directly, so it supplies the dark end of the range.
  view = LookAtView({3, 4, -4}, {0, 0.5f, 0}, 30);
  const auto px = Draw(r, 200, 200);
  // The sun shines down towards +x and +z: of the three faces seen only the top is lit.
  int brightest = 0, darkest = 1000;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const Rgb c = At(px, 200, x, y);
      // The sand colour (216, 195, 145) is skipped because its green is more than half its red.
      if (c.r < 60 || c.g > c.r / 2) continue;  // not the red cube
      brightest = std::max(brightest, Brightness(c));
      darkest = std::min(darkest, Brightness(c));
    }
  // If no pixel passed the filter this is 0 - 1000, so a picture without the cube fails as well.
  EXPECT_GT(brightest - darkest, 60);
}

TEST_F(RendererTest, HighQualityCastsTheCubesShadowLowDoesNot) {
  // The small z offset keeps the view from being exactly vertical, where a look-at has no defined
  // sideways direction.
  view = LookAtView({0, 12, -0.01f}, {0, 0, 0}, 40);  // straight down
  Renderer r;
  h.world().Get<QualitySettings>().SetLevel(1);
  const auto high = Draw(r, 200, 200);
  EXPECT_TRUE(r.stats().shadows);
  h.world().Get<QualitySettings>().SetLevel(0);
  const auto low = Draw(r, 200, 200);
  EXPECT_FALSE(r.stats().shadows);
  // The sun shines towards +x and +z (up and right on screen): the shadow lies just above the cube.
  int darker = 0;
  // The window is 12 x 26 = 312 pixels, above the centre row 100. Each pixel is compared with
  // itself in the other picture, so only the change of quality level counts.
  for (int y = 74; y < 86; ++y)
    for (int x = 92; x < 118; ++x)
      if (Brightness(At(high, 200, x, y)) + 60 < Brightness(At(low, 200, x, y))) ++darker;
  EXPECT_GT(darker, 200);
}

TEST_F(RendererTest, HiddenRenderersAndSwappedMaterialsShowAtOnce) {
  // One Renderer draws both pictures, so a material or visibility kept over from the previous
  // frame would show up here.
  Renderer r;
  MeshRenderer* cube = h.world().Find("cube")->GetComponent<MeshRenderer>();
  cube->SetMaterial(MakeMaterial("dead", {0.1f, 0.1f, 0.1f, 1}));
  Rgb c = At(Draw(r, 160, 120), 160, 80, 60);
  EXPECT_LT(Brightness(c), 120);
  cube->SetEnabled(false);
  c = At(Draw(r, 160, 120), 160, 80, 60);
  EXPECT_GT(c.r, c.b);  // the sand floor behind it
  EXPECT_GT(Brightness(c), 300);
}

TEST_F(RendererTest, LinesAreDrawnOverTheScene) {
  GameObject& go = h.world().CreateObject("laser");
  auto& line = go.AddComponent<LineRenderer>();
  // At z = -1 the line runs between the camera at z = -4 and the cube at the origin, so nothing in
  // the scene covers it.
  line.SetPositions({{-3, 0.5f, -1}, {3, 0.5f, -1}});
  line.startWidth = line.endWidth = 0.3f;
  line.colorGradient = Gradient::Solid({0, 1, 0, 1});
  Renderer r;
  const auto px = Draw(r, 160, 120);
  int green = 0;
  for (int x = 0; x < 160; ++x)
    for (int y = 0; y < 120; ++y) {
      const Rgb c = At(px, 160, x, y);
      if (c.g > 200 && c.r < 80) ++green;
    }
  EXPECT_GT(green, 150);
  EXPECT_GT(r.stats().effectTriangles, 0);
}

TEST_F(RendererTest, TheMainCameraIsWhereTheSceneIsSeenFrom) {
  // Cube and camera both move 20 along x, which keeps the fixture's angle. A renderer that ignored
  // the camera would not find the cube at the centre.
  h.world().Find("cube")->transform().SetPosition({20, 0.5f, 0});
  GameObject& eye = h.world().CreateObject("camera");
  eye.transform().SetPosition({20, 3, -4});
  eye.transform().LookAt(Vec3(20, 0.5f, 0));
  eye.AddComponent<Camera>().SetFieldOfView(40);
  Renderer r;
  // The aspect ratio passed to SceneView has to match the picture size, or the image would be
  // stretched.
  r.Render(h.world(), SceneView(h.world(), 160.0f / 120), 160, 120);
  const Rgb c = testing::Picture(r).At(80, 60);
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, c.r / 2);
}

TEST_F(RendererTest, ScreenshotWritesAPngOfTheAskedSize) {
  testing::TempFolder dir;
  const auto file = dir.path() / "shots" / "base.png";
  ASSERT_TRUE(RenderScreenshot(h.world(), file, 90, 160, [&](World&, float) { return view; }));
  int w = 0, hgt = 0, n = 0;
  // The final 3 makes stb_image deliver RGB whatever the file holds, so the loop below can step by
  // three bytes. The buffer belongs to stb_image and is released with stbi_image_free.
  stbi_uc* px = stbi_load(file.string().c_str(), &w, &hgt, &n, 3);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(hgt, 160);
  int distinct = 0;
  for (int i = 3; i < w * hgt * 3; i += 3)
    distinct += px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2];
  stbi_image_free(px);
  // A quarter of 90 * 160 is 3600 pixels that must differ from the first one; a blank picture
  // gives 0.
  EXPECT_GT(distinct, w * hgt / 4);

  EXPECT_TRUE(RenderScreenshotAt(h.world(), dir.path() / "later.png", 0.5, 90, 160));
  EXPECT_GE(h.world().clock().time(), 0.5);
  EXPECT_LT(h.world().clock().time(), 0.5 + 1.0 / 30);
  EXPECT_EQ(h.world().Get<Screen>().width(), 90);  // laid out for the picture while stepping

  EXPECT_FALSE(RenderScreenshot(h.world(), file, 0, 100));
  h.ExpectError("Screenshot size 0 x 100");
  EXPECT_FALSE(RenderScreenshot(h.world(), file / "x.png", 8, 8));  // file is no folder
  h.ExpectError("Screenshot failed: cannot write");
}

}  // namespace
}  // namespace sf
