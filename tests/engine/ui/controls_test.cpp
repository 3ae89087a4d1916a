/*
 * Checks sliders, toggles, the draw list and the shapes of filled images. Fixture helpers place
 * the controls, which are then driven by direct calls, taps or a held pointer; results are read
 * from change callbacks, component state or ui.DrawList(). The image fill test needs neither
 * canvas nor input and builds its own World.
 */
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace sf {
namespace {

using ControlsTest = testing::UiFixture;

TEST_F(ControlsTest, SliderClampsRoundsAndReportsOnlyChanges) {
  Slider& s = Rectangle("Volume", {0, 0}, {1000, 100}).AddComponent<Slider>();
  GameObject& fill = Rectangle("Fill", {0, 0}, {0, 0}, &s.gameObject());
  s.fillRect = fill.GetComponent<RectTransform>();
  std::vector<float> seen;
  s.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
  s.minValue = 10, s.maxValue = 20;
  // Five calls give three reports: 15, then 20 because 99 is clamped, then 13 because 12.6 is
  // rounded. The repeated 15 and the NaN leave the value as it is and report nothing.
  s.SetValue(15);
  s.SetValue(15);
  s.SetValue(99);
  s.SetValue(NAN);
  s.wholeNumbers = true;
  s.SetValue(12.6f);
  EXPECT_EQ(seen, (std::vector<float>{15, 20, 13}));
  // (13 - 10) / (20 - 10) = 0.3, and the right anchor of the fill rectangle follows it.
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);
  EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax, Vec2(0.3f, 1));
  s.SetValueWithoutNotify(10);
  EXPECT_EQ(seen.size(), 3u);
  // Normalising would divide by 10 - 10 = 0 here, so an empty range has to give 0.
  s.maxValue = 10;  // empty range
  EXPECT_EQ(s.normalizedValue(), 0);
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheckOnlyWhileOn) {
  Toggle& t = Panel("Music", {0, 0}, {100, 100}).gameObject().AddComponent<Toggle>();
  Image& check = Panel("Check", {0, 0}, {100, 100}, &t.gameObject());
  // The check covers the whole toggle; out of hit testing, it leaves the taps to the toggle's own
  // panel.
  check.raycastTarget = false;
  t.graphic = &check;
  // Gives the test a known off state before anything listens, so that the first tap turns the
  // toggle on.
  t.SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  t.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  TapAt({50, 50});
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(check.enabled());
  TapAt({50, 50});
  EXPECT_FALSE(check.enabled());
  t.interactable = false;
  TapAt({50, 50});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, DrawListCarriesTintsFaderOpacityAndOrder) {
  GameObject& window = Rectangle("Window", {0, 0}, {1080, 1920});
  Group(window).alpha = 0.5f;
  Button& b = MakeButton("Buy", {0, 0}, {300, 300}, &window);
  Text& label = world.CreateObject("Label", &b.transform()).AddComponent<Text>();
  label.text = "Buy";
  b.GetComponent<Image>()->color = {1, 0, 0, 1};

  // The window itself has no graphic, so two items remain: the button's image, then the label as
  // its child on top. The group's 0.5 multiplies their alpha.
  auto items = ui.DrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].image, b.GetComponent<Image>());
  EXPECT_EQ(items[1].text, &label);
  EXPECT_EQ(items[0].color, Vec4(1, 0, 0, 0.5f));
  EXPECT_FALSE(items[1].text->layout().glyphs.empty());

  input.PointerDown(1, {100, 100});
  world.Frame();
  // The tint multiplies the image colour. Green and blue are 0 in the image, so the red channel
  // alone shows the tint.
  EXPECT_EQ(ui.DrawList()[0].color, Vec4(b.pressedColor.r, 0, 0, 0.5f));
  input.PointerUp(1, {100, 100});
  world.Frame();
  // No frame runs after this change, so DrawList has to work out the tint from the current state.
  // The disabled alpha multiplies with the group's 0.5.
  b.interactable = false;
  EXPECT_EQ(ui.DrawList()[0].color, Vec4(b.disabledColor.r, 0, 0, 0.5f * b.disabledColor.a));
}

TEST(ImageFillTest, FillShapesFollowMethodOriginAndAmount) {
  World world;
  Image& image = world.CreateObject("Timer").AddComponent<Image>();
  const Rect r{{0, 0}, {100, 200}};
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.fillOrigin = FillOrigin::Right;
  image.fillAmount = 0.25f;
  // A quarter of the width of 100, filled from the right, starts at x = 75. Points 0 and 2 are the
  // lower left and upper right corners.
  auto shape = image.FillShape(r);
  ASSERT_EQ(shape.size(), 4u);
  EXPECT_EQ(shape[0], Vec2(75, 0));
  EXPECT_EQ(shape[2], Vec2(100, 200));

  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = FillOrigin::Top;
  image.fillAmount = 0.25f;  // clockwise from twelve to three o'clock
  shape = image.FillShape(r);
  ASSERT_EQ(shape.size(), 4u);
  // Radial shapes list the centre first, then the start point on the edge, the corners passed on
  // the way and the end point.
  EXPECT_EQ(shape[0], Vec2(50, 100));
  EXPECT_NEAR(shape[1].x, 50, 1e-4f);
  EXPECT_NEAR(shape[1].y, 200, 1e-4f);
  EXPECT_NEAR(shape[2].x, 100, 1e-4f);  // the corner passed on the way
  EXPECT_NEAR(shape[2].y, 200, 1e-4f);
  EXPECT_NEAR(shape[3].x, 100, 1e-4f);
  EXPECT_NEAR(shape[3].y, 100, 1e-4f);

  // Turning the other way from the top, a quarter ends at nine o'clock, where x is 0.
  image.fillClockwise = false;
  EXPECT_NEAR(image.FillShape(r)[3].x, 0, 1e-4f);
  image.fillAmount = 1;
  EXPECT_EQ(image.FillShape(r).size(), 7u) << "centre, start, four corners, end";
  for (float empty : {0.f, -1.f, NAN}) {
    image.fillAmount = empty;
    EXPECT_TRUE(image.FillShape(r).empty()) << empty;
  }
  image.fillAmount = 5;
  EXPECT_EQ(image.fill(), 1);
}

}  // namespace
}  // namespace sf
