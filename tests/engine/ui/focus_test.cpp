/*
 * Moves the focus by keyboard and gamepad across two stacked windows and checks who holds it and
 * how many clicks result. Input is queued, a world frame handles it, and the focused control is
 * read back by object name. Showing or hiding a window's CanvasGroup decides which buttons the
 * focus can reach.
 */
#include "ui_fixture.h"

namespace sf {
namespace {

// Two windows: the game window's grid of buttons and a pop-up laid over it.
class FocusTest : public testing::UiFixture {
 protected:
  FocusTest() {
    game.SetShown(true);
    popup.SetShown(false);
    MakeButton("TopLeft", {100, 1500}, {200, 150}, &gameWindow, &clicks);
    MakeButton("TopRight", {700, 1500}, {200, 150}, &gameWindow, &clicks);
    MakeButton("BottomLeft", {100, 300}, {200, 150}, &gameWindow, &clicks);
    MakeButton("Off", {700, 300}, {200, 150}, &gameWindow, &clicks).interactable = false;
    MakeButton("Yes", {300, 900}, {200, 150}, &popupWindow, &clicks);
    MakeButton("No", {600, 900}, {200, 150}, &popupWindow, &clicks);
  }
  // Press and release both arrive before the frame runs, so a key counts even if it is up again by
  // then.
  void Press(Key k) {
    input.PressKey(k);
    input.ReleaseKey(k);
    world.Frame();
  }
  // Runs the layout first, so that a window shown or hidden since the last frame already counts.
  // An empty string means that nothing has the focus.
  std::string Focused() {
    ui.layout().Run();
    Selectable* s = ui.focus().focused();
    return s ? s->gameObject().name() : "";
  }

  // Members are initialised before the constructor body, which adds buttons to these windows. The
  // pop-up must be created after the game window, as later siblings are drawn on top.
  GameObject& gameWindow = Rectangle("Game", {0, 0}, {1080, 1920});
  CanvasGroup& game = Group(gameWindow);
  GameObject& popupWindow = Rectangle("Popup", {0, 0}, {1080, 1920});
  CanvasGroup& popup = Group(popupWindow);
  int clicks = 0;
};

TEST_F(FocusTest, ArrowsMoveBetweenInteractableButtonsAndConfirmTaps) {
  Press(Key::Down);
  EXPECT_EQ(Focused(), "TopLeft") << "the first move focuses the first control";
  Press(Key::Right);
  EXPECT_EQ(Focused(), "TopRight");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "BottomLeft") << "the disabled button below is skipped";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "BottomLeft") << "nothing further down";
  Press(Key::Enter);
  EXPECT_EQ(clicks, 1);
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "TopLeft") << "tab wraps around in draw order";
  input.SetGamepadConnected(true);
  input.SetGamepadButton(GamepadButton::DpadRight, true);
  world.Frame();
  // The d-pad is still held here; the frame before has already moved the focus, so South clicks
  // TopRight.
  input.SetGamepadButton(GamepadButton::South, true);
  world.Frame();
  EXPECT_EQ(Focused(), "TopRight");
  EXPECT_EQ(clicks, 2);
}

TEST_F(FocusTest, OnlyTheTopWindowIsReachable) {
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "TopLeft");
  popup.SetShown(true);  // laid over the game window, which stays open
  EXPECT_EQ(Focused(), "") << "focus in a covered window is lost";
  Press(Key::Right);
  EXPECT_EQ(Focused(), "Yes");
  // From Yes the three tabs go to No, Yes and No: the cycle holds the pop-up's two buttons and
  // skips the covered window.
  for (int i = 0; i < 3; ++i) Press(Key::Tab);
  EXPECT_EQ(Focused(), "No");
  popup.SetShown(false);
  Press(Key::Enter);
  EXPECT_EQ(clicks, 0) << "a confirm without focus only focuses";
  EXPECT_EQ(Focused(), "TopLeft");
}

}  // namespace
}  // namespace sf
