/*
 * Checks the arithmetic from anchors, pivots and screen size to rectangles, then the draw order
 * and the limits on screen size and safe area. RectTransform, Canvas and Screen are tested alone
 * in a bare World. The tests on the shared fixture build a hierarchy, run ui.layout() by hand and
 * read the results from the RectTransforms and the element list, so changes made after a run do
 * not show until the next one.
 */
#include "ui_fixture.h"

namespace sf {
namespace {

using LayoutTest = testing::UiFixture;

TEST(RectTransformTest, ComputesRectanglesFromAnchorsPivotAndOffsets) {
  World world;
  RectTransform& rt = world.CreateObject("R").AddComponent<RectTransform>();
  const Rect parent{{100, 200}, {500, 1000}};  // 400 x 800
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect want;
  };
  // The size is the span between the anchors plus sizeDelta, and the position places the pivot
  // relative to the anchors. In the first case the anchors meet at the parent's middle, (300,
  // 600), and 100 x 50 around it runs from (250, 575) to (350, 625). In the stretched case the
  // width is 400 - 40 = 360, from 120 to 480.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 575}, {350, 625}}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{110, 220}, {210, 270}}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{390, 930}, {490, 980}}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {{120, 240}, {480, 960}}},  // stretched
                                                                                     // with insets
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {{100, 880}, {500, 1000}}},      // top bar
  };
  for (const Case& c : cases) {
    rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
    rt.anchoredPosition = c.position, rt.sizeDelta = c.sizeDelta;
    const Rect r = rt.Compute(parent);
    EXPECT_EQ(r.min, c.want.min) << c.want.min.x << "," << c.want.min.y;
    EXPECT_EQ(r.max, c.want.max) << c.want.max.x << "," << c.want.max.y;
  }

  // Offsets move one corner and keep the other, whatever the pivot.
  rt.pivot = {0.25f, 0.75f};
  // The first pair insets the lower left corner, the second the upper right: 100 + 10 = 110 and
  // 500 - 30 = 470.
  rt.Stretch({10, 20}, {30, 40});
  EXPECT_EQ(rt.Compute(parent).min, Vec2(110, 220));
  EXPECT_EQ(rt.Compute(parent).max, Vec2(470, 960));
  rt.SetOffsetMax({0, 0});
  EXPECT_EQ(rt.Compute(parent).min, Vec2(110, 220));
  EXPECT_EQ(rt.Compute(parent).max, Vec2(500, 1000));
}

TEST(CanvasTest, ScaleFactorBlendsWidthAndHeightByMatch) {
  World world;
  Canvas& canvas = world.CreateObject("C").AddComponent<Canvas>();
  struct Case {
    Vec2 screen;
    float match, want;
  };
  // The cases imply a reference size of 1080 x 1920. Match 0 takes the width ratio and 1 the
  // height ratio, so 1080 x 2400 gives 1 or 2400 / 1920 = 1.25; values between blend the two
  // geometrically.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1},  {{540, 960}, 0.3f, 0.5f},          {{1080, 2400}, 0, 1},
      {{1080, 2400}, 1, 1.25f}, {{2160, 1920}, 0.5f, 1.41421356f},  // geometric mean of 2 and 1
      {{1080, 1920}, 7, 1},                                         // match clamped
  };
  for (const Case& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.want, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " " << c.match;
  }
}

TEST_F(LayoutTest, ScreenSizeScalesTheCanvasAndScaleActsAboutThePivot) {
  ASSERT_EQ(world.Get<Screen>().SetSize(540, 960), "");
  GameObject& window = Rectangle("Window", {0, 0}, {1080, 1920});
  window.GetComponent<RectTransform>()->pivot = Vec2(0.5f);
  // With the pivot at the window's centre, the position must move there too, or the window would
  // no longer cover the canvas.
  window.GetComponent<RectTransform>()->anchoredPosition = Vec2(540, 960);
  window.transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject& child = Rectangle("Child", {0, 0}, {1080, 960}, &window);
  ui.layout().Run();
  // Scaling by 0.5 about (540, 960) leaves x from 270 to 810 and y from 480 to 1440 in canvas
  // units. The half-size screen halves that again, to 135 to 405 and 240 to 720. Both factors
  // together give the pixel scale of 0.25.
  const Rect w = window.GetComponent<RectTransform>()->screenRect();
  EXPECT_EQ(w.min, Vec2(135, 240));
  EXPECT_EQ(w.max, Vec2(405, 720));
  const Rect c = child.GetComponent<RectTransform>()->screenRect();
  EXPECT_EQ(c.min, Vec2(135, 240)) << "children shrink with their parent";
  EXPECT_EQ(c.max, Vec2(405, 480));
  EXPECT_EQ(child.GetComponent<RectTransform>()->pixelScale(), Vec2(0.25f));
}

TEST_F(LayoutTest, DrawOrderFollowsCanvasesThenTheHierarchy) {
  GameObject& a = Rectangle("A", {0, 0}, {10, 10});
  GameObject& a1 = Rectangle("A1", {0, 0}, {10, 10}, &a);
  Rectangle("B", {0, 0}, {10, 10});
  GameObject& overlayObject = world.CreateObject("Overlay");
  overlayObject.AddComponent<Canvas>().sortingOrder = 5;
  Rectangle("O", {0, 0}, {10, 10}, &overlayObject);
  // Puts the fixture's canvas before the overlay, 1 against 5. Within a canvas a parent comes
  // before its children, and siblings keep the order they were created in.
  canvas.sortingOrder = 1;
  GameObject& off = Rectangle("Off", {0, 0}, {10, 10}, &a);
  // An inactive object is left out of the element list and is not laid out.
  off.SetActive(false);
  ui.layout().Run();
  std::vector<std::string> order;
  for (const UiElement& e : ui.layout().elements()) order.push_back(e.rect->gameObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "A1", "B", "Overlay", "O"}));
  EXPECT_FALSE(off.GetComponent<RectTransform>()->laidOut());
  EXPECT_TRUE(a1.GetComponent<RectTransform>()->laidOut());
}

TEST(ScreenTest, RejectsSizesAndSafeAreasThatCannotBe) {
  World world;
  Screen& screen = world.Get<Screen>();
  EXPECT_EQ(screen.size(), Vec2(1080, 1920));
  EXPECT_EQ(screen.safeArea(), (Rect{{0, 0}, {1080, 1920}}));
  // The setters return an error text, empty on success, and a refused value leaves the old one in
  // force.
  EXPECT_NE(screen.SetSize(0, 100), "");
  EXPECT_NE(screen.SetSize(100, 100000), "");
  EXPECT_EQ(screen.size(), Vec2(1080, 1920));
  EXPECT_EQ(screen.SetSafeArea({{0, 80}, {1080, 1800}}), "");
  EXPECT_EQ(screen.safeArea().min, Vec2(0, 80));
  // In turn: beyond the left edge, one unit wider than the screen, no width at all, and a NaN
  // corner.
  for (Rect bad : {Rect{{-1, 0}, {10, 10}}, Rect{{0, 0}, {1081, 10}}, Rect{{10, 10}, {10, 20}},
                   Rect{{0, 0}, {NAN, 5}}})
    EXPECT_NE(screen.SetSafeArea(bad), "");
  EXPECT_EQ(screen.safeArea().min, Vec2(0, 80));
  // The safe area's upper corner is cut from (1080, 1800) to (540, 960), while its lower edge
  // stays at 80.
  EXPECT_EQ(screen.SetSize(540, 960), "");
  EXPECT_EQ(screen.safeArea(), (Rect{{0, 80}, {540, 960}})) << "kept inside the smaller screen";
}

}  // namespace
}  // namespace sf
