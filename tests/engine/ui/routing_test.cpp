/*
 * Checks which control receives a pointer when controls overlap, are gated by a CanvasGroup, go
 * inactive or are destroyed while held. Pointer events are queued on input and routed when the
 * world runs a frame: a press goes to the topmost raycast target, and the control that took it
 * keeps that pointer until release or cancel. The counters handed to MakeButton record the clicks.
 */
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace sf {
namespace {

using RoutingTest = testing::UiFixture;

TEST_F(RoutingTest, TopmostTargetTakesTheTap) {
  int below = 0, above = 0;
  MakeButton("Below", {100, 100}, {400, 400}, nullptr, &below);
  MakeButton("Above", {300, 300}, {400, 400}, nullptr, &above);
  // Both buttons cover (350, 350), and the one created later lies on top. (150, 150) is inside the
  // first one alone.
  TapAt({350, 350});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  TapAt({150, 150});
  EXPECT_EQ(below, 1);
  TapAt({50, 50});  // nothing there
  EXPECT_EQ(above + below, 2);
}

TEST_F(RoutingTest, PlainImageOnTopSwallowsTheTapAndAChildImageTapsItsButton) {
  int clicks = 0;
  Button& button = MakeButton("Button", {100, 100}, {400, 400}, nullptr, &clicks);
  Panel("Icon", {10, 10}, {50, 50}, &button.gameObject());  // raycast target inside the button
  // The icon is placed relative to its button, so it covers (110, 110) to (160, 160) and takes
  // this press first.
  TapAt({130, 130});
  EXPECT_EQ(clicks, 1) << "a press on a child goes to the control above it";
  // This panel has no control above it in the hierarchy, so the press ends there and does not fall
  // through to the button.
  Panel("Cover", {0, 0}, {1080, 1920});
  TapAt({130, 130});
  EXPECT_EQ(clicks, 1) << "a covering panel takes the press";
}

TEST_F(RoutingTest, FaderGroupsGateInputForEverythingBelowThem) {
  int below = 0, inWindow = 0;
  MakeButton("Below", {0, 0}, {1080, 1920}, nullptr, &below);
  GameObject& window = Panel("Window", {100, 100}, {600, 600}).gameObject();
  // The group sits on the window's own object, so its flags cover the panel image as well as the
  // button. Otherwise the panel would catch the tap in the two cases that expect the button below
  // to be clicked.
  CanvasGroup& group = Group(window);
  MakeButton("InWindow", {50, 50}, {200, 200}, &window, &inWindow);

  struct Case {
    bool interactable, blocks;
    int wantInWindow, wantBelow;
  };
  const Case cases[] = {
      {true, true, 1, 0},    // open window
      {false, true, 0, 0},   // blocks but does not react
      {true, false, 0, 1},   // lets input through to what is under it
      {false, false, 0, 1},  // hidden window as the window manager leaves it
  };
  for (const Case& c : cases) {
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocks;
    inWindow = below = 0;
    // This point lies inside InWindow, which covers (150, 150) to (350, 350), and also inside the
    // full-screen button below.
    TapAt({200, 200});
    EXPECT_EQ(inWindow, c.wantInWindow) << c.interactable << c.blocks;
    EXPECT_EQ(below, c.wantBelow) << c.interactable << c.blocks;
  }

  // The last case left both flags off; they must be on again so that the alpha of 0 is the one
  // thing under test.
  group.SetShown(true);
  group.alpha = 0;  // invisible but still blocking: input stops there
  inWindow = below = 0;
  TapAt({200, 200});
  EXPECT_EQ(inWindow, 1);
  EXPECT_EQ(below, 0);
}

TEST_F(RoutingTest, InactiveParentHidesItsChildrenFromPointers) {
  int below = 0, child = 0;
  MakeButton("Below", {0, 0}, {1080, 1920}, nullptr, &below);
  GameObject& parent = Rectangle("Parent", {100, 100}, {600, 600});
  MakeButton("Child", {0, 0}, {600, 600}, &parent, &child);
  parent.SetActive(false);
  // Child covers this point too and would be on top, so the tap reaches Below just because the
  // parent is inactive.
  TapAt({200, 200});
  EXPECT_EQ(child, 0);
  EXPECT_EQ(below, 1);
  parent.SetActive(true);
  TapAt({200, 200});
  EXPECT_EQ(child, 1);
}

TEST_F(RoutingTest, ClickNeedsReleaseOverThePressedControl) {
  int a = 0, b = 0;
  MakeButton("A", {0, 0}, {300, 300}, nullptr, &a);
  MakeButton("B", {500, 0}, {300, 300}, nullptr, &b);
  // Press, move and release all arrive in one frame and must be handled in order, not merged into
  // a tap at the last position.
  input.PointerDown(1, {100, 100});
  input.PointerMove(1, {600, 100});
  input.PointerUp(1, {600, 100});
  world.Frame();
  EXPECT_EQ(a + b, 0) << "released over another control: no click anywhere";

  // The control made non-interactable while held gives no click.
  Button& a2 = *ui.Find<Button>("A");
  input.PointerDown(1, {100, 100});
  // This frame delivers the press, so the control is already held when it is made
  // non-interactable.
  world.Frame();
  EXPECT_TRUE(a2.pressed());
  a2.interactable = false;
  input.PointerUp(1, {100, 100});
  world.Frame();
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(a2.pressed());
}

TEST_F(RoutingTest, FingersAreRoutedApartAndDragsFollowTheirPress) {
  Slider& slider = Rectangle("Slider", {0, 1000}, {1000, 100}).AddComponent<Slider>();
  // The image gives the slider something for a press to hit.
  slider.gameObject().AddComponent<Image>();
  int b = 0;
  MakeButton("B", {0, 0}, {300, 300}, nullptr, &b);

  input.PointerDown(1, {200, 1050});
  input.PointerDown(2, {100, 100});
  world.Frame();
  // The value follows the pointer's x along the track, which is 1000 wide: 200 / 1000 = 0.2, set
  // by the press itself.
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
  input.PointerMove(1, {700, 1500});  // far off the slider: still its drag
  input.PointerUp(2, {100, 100});
  world.Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.7f);
  EXPECT_EQ(b, 1);
  // Cancelling keeps the value reached so far, and the move queued after it in the same frame has
  // no effect.
  input.PointerCancel(1);
  input.PointerMove(1, {900, 1050});  // no longer held
  world.Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.7f);
}

TEST_F(RoutingTest, PressedControlDestroyedWhileHeldIsForgotten) {
  int clicks = 0;
  Button& b = MakeButton("B", {0, 0}, {300, 300}, nullptr, &clicks);
  input.PointerDown(1, {100, 100});
  world.Frame();
  world.Destroy(b.gameObject());
  world.Frame();
  // Takes the same place as the destroyed button and shares its counter, so the release lands on a
  // live control that did not get the press. That must not count as a click.
  MakeButton("Next", {0, 0}, {300, 300}, nullptr, &clicks);
  input.PointerUp(1, {100, 100});
  world.Frame();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace sf
