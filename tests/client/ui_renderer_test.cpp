/*
 * Interface elements are laid out on a canvas, drawn by the client's Renderer and checked by
 * colour at chosen canvas points. Add places an element, Draw renders the world into a Picture,
 * and At turns a canvas point into a pixel of it. There is nothing else in the world, so a pixel
 * that no element covers shows the plain background and serves as the reference.
 */
#include <gtest/gtest.h>

#include "client/renderer.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/client/gl_test_context.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

using testing::Picture;
using testing::Rgb;

// A 1080 x 1920 canvas drawn into 270 x 480 pixels: a quarter pixel per canvas unit.
struct UiRendererTest : ::testing::Test {
  testing::HeadlessHarness h;
  World& w = h.world();
  GameObject& canvas = w.CreateObject("Canvas");

  void SetUp() override { testing::UseGlContext(); }
  UiRendererTest() {
    canvas.AddComponent<Canvas>();
    w.Get<UiSystem>();
  }
  // Anchors and pivot are all zero, so `at` is the element's lower left corner, measured in canvas
  // units from the lower left corner of its parent.
  template <class T = Image>
  T& Add(const char* name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr) {
    GameObject& go = w.CreateObject(name, &(parent ? *parent : canvas).transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    T& g = go.AddComponent<T>();
    g.color = color;
    return g;
  }
  Picture Draw() {
    Renderer r;
    r.Render(w, RenderView{}, 270, 480);
    return Picture(r);
  }
  // Canvas point to picture pixel (y from the top).
  static Rgb At(const Picture& p, Vec2 canvasPoint) {
    // Canvas y grows upwards and picture y downwards: canvas (300, 300) is pixel (75, 479 - 75) =
    // (75, 404).
    return p.At(static_cast<int>(canvasPoint.x / 4), 479 - static_cast<int>(canvasPoint.y / 4));
  }
};

TEST_F(UiRendererTest, PanelsShapesFillsAndFadersShowWhereTheInterfaceSays) {
  Add("Panel", {100, 100}, {400, 400}, {1, 0, 0, 1});
  Add("Rounded", {600, 100}, {400, 400}, {0, 0, 1, 1}).sprite = "rounded";
  Image& bar = Add("Bar", {100, 700}, {800, 100}, {0, 1, 0, 1});
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillOrigin = FillOrigin::Left;
  // Half of 800 units from the left edge at 100 ends the fill at x = 500: the probe at 300 is
  // green, the one at 800 is background.
  bar.fillAmount = 0.5f;
  Image& faded = Add("Faded", {100, 1500}, {400, 300}, {0, 0, 0, 1});
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;

  const Picture p = Draw();
  // Pixel (260, 5) lies near canvas (1040, 1896), outside every element.
  const Rgb sky = p.At(260, 5);
  const Rgb red = At(p, {300, 300});
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g + red.b, 20);
  EXPECT_GT(At(p, {800, 300}).b, 240);
  EXPECT_EQ(At(p, {606, 106}).sum(), sky.sum());  // cut off by the rounded corner
  EXPECT_GT(At(p, {300, 750}).g, 240);
  EXPECT_EQ(At(p, {800, 750}).sum(), sky.sum());  // beyond the fill
  // Black at half opacity over the background leaves half of each of its channels.
  const Rgb half = At(p, {300, 1650});
  EXPECT_NEAR(half.r, sky.r / 2, 3);
  EXPECT_NEAR(half.b, sky.b / 2, 3);
}

TEST_F(UiRendererTest, ShippedSoundIconsAreDrawnFromTheirSprites) {
  // Must exist before Draw, so that a complaint about an icon file is caught for the check at the
  // end.
  LogCapture log;
  // The icons are white on clear: tinted red, the speaker's box is red and the corner shows
  // through.
  Add("On", {0, 0}, {512, 512}, {1, 0, 0, 1}).sprite = "sound_on";
  Add("Off", {512, 0}, {512, 512}, {1, 0, 0, 1}).sprite = "sound_off";
  const Picture p = Draw();
  const Rgb sky = p.At(260, 5);
  for (float left : {0.f, 512.f}) {
    const Rgb box = At(p, {left + 0.22f * 512, 0.5f * 512});
    EXPECT_GT(box.r, 240) << left;
    EXPECT_LT(box.g + box.b, 20) << left;
    EXPECT_EQ(At(p, {left + 8, 8}).sum(), sky.sum()) << left;
  }
  EXPECT_FALSE(log.Contains("cannot be read"));
}

TEST_F(UiRendererTest, TextShowsItsGlyphsWithADarkOutline) {
  Text& label = Add<Text>("Coins", {100, 1000}, {880, 200}, {1, 1, 1, 1});
  label.text = "Coins 120";
  label.fontSize = 120;
  label.outlineColor = {0, 0, 0, 1};
  label.outlineWidth = 6;
  const Picture p = Draw();
  int white = 0, dark = 0;
  // Rows 180 to 229 and columns 25 to 244 are the label's own box, canvas 100..980 by 1000..1200.
  for (int y = 480 - 300; y < 480 - 250; ++y)
    for (int x = 25; x < 245; ++x) {
      const Rgb c = p.At(x, y);
      // The sum runs to 765, so only nearly pure white or black pixels count, not the blended
      // edges of the glyphs.
      white += c.sum() > 720;
      dark += c.sum() < 60;
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(dark, 100);

  label.text = "";
  // With no text the outline has to vanish too: the pixel at (60, 205), inside the label's box,
  // must equal the bare background.
  const Picture empty = Draw();
  EXPECT_EQ(empty.At(60, 205).sum(), empty.At(260, 5).sum());
}

}  // namespace
}  // namespace sf
