/*
 * SDL events are built by hand, given to an InputFeeder and followed by one step of a headless
 * world. The result is then read from that world's Input, or from a FixedJoystick on a canvas. The
 * order matters: the feeder has to know the window size before it can place a pointer, and Input
 * shows what was fed only after a frame has run.
 */
#include "client/input_feeder.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/fixed_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}
// SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID in `which`. The
// default 0 stands for a real mouse.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1 with y from the top, not in points
// as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// A window of 100 x 200 points drawn at 200 x 400 pixels (a HiDPI screen).
struct InputFeederTest : ::testing::Test {
  testing::HeadlessHarness h;
  Input& input = h.world().Get<Input>();
  InputFeeder feeder{h.world()};
  InputFeederTest() { feeder.SetWindowSize({100, 200}, {200, 400}); }
  // All events of one call are handled before the single frame, so a press and a move in the same
  // list are seen together.
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) feeder.Handle(e);
    h.StepFrames(1);
  }
};

TEST(InputFeederMapping, KeysButtonsAndAxes) {
  // A key without a counterpart maps to nullopt, as Caps Lock does here.
  const std::pair<SDL_Keycode, std::optional<Key>> keys[] = {
      {SDLK_a, Key::A},          {SDLK_z, Key::Z},           {SDLK_5, Key::Num5},
      {SDLK_F12, Key::F12},      {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space},
      {SDLK_RETURN, Key::Enter}, {SDLK_UP, Key::Up},         {SDLK_CAPSLOCK, std::nullopt},
  };
  for (const auto& [sdl, key] : keys)
    EXPECT_EQ(InputFeeder::MapKey(sdl), key) << SDL_GetKeyName(sdl);
  EXPECT_EQ(InputFeeder::MapButton(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
  EXPECT_EQ(InputFeeder::MapButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), GamepadButton::DpadLeft);
  EXPECT_EQ(InputFeeder::MapAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), GamepadAxis::RightTrigger);
}

TEST_F(InputFeederTest, KeysPressOnceAndIgnoreRepeats) {
  Feed({KeyEvent(SDLK_ESCAPE, true)});
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  // The last argument marks this as an auto-repeat: the key still counts as held but not as
  // pressed anew.
  Feed({KeyEvent(SDLK_ESCAPE, true, true)});
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  Feed({KeyEvent(SDLK_ESCAPE, false)});
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
}

TEST_F(InputFeederTest, MouseIsAFingerInScreenPixelsFromTheLowerLeft) {
  // Points are doubled to pixels and y is flipped: (10, 20) becomes (20, 400 - 40) = (20, 360),
  // and (30, 50) becomes (60, 400 - 100) = (60, 300).
  Feed({MouseButton(true, 10, 20), MouseMove(30, 50)});
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointers()[0].pressPosition, Vec2(20, 360));
  EXPECT_EQ(input.pointers()[0].position, Vec2(60, 300));
  // Touches come again as mouse events; only the finger counts.
  Feed({MouseButton(false, 30, 50), MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(input.pointers().empty());
  // The one event is the release of the mouse; the press that came from a touch adds none.
  EXPECT_EQ(input.pointerEvents().size(), 1u);
}

TEST_F(InputFeederTest, FingersAreSeparatePointers) {
  // Fractions are scaled by the pixel size and y is flipped: (0.25, 0.25) gives (50, 400 - 100) =
  // (50, 300), and (0.5, 1.0) gives (100, 0).
  Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 9, 0.5f, 1.0f)});
  ASSERT_EQ(input.pointers().size(), 2u);
  EXPECT_NE(input.pointers()[0].id, input.pointers()[1].id);
  EXPECT_EQ(input.pointers()[0].position, Vec2(50, 300));
  EXPECT_EQ(input.pointers()[1].position, Vec2(100, 0));
  Feed({Finger(SDL_FINGERUP, 7, 0.25f, 0.25f)});
  EXPECT_EQ(input.pointers().size(), 1u);
  // Finger 9 is still down and gets no SDL_FINGERUP. ReleaseAll has to end it, and the step after
  // it lets Input take that in.
  feeder.ReleaseAll();
  h.StepFrames(1);
  EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputFeederTest, GamepadSticksReadUpAsPositive) {
  SDL_Event a{};
  a.type = SDL_CONTROLLERBUTTONDOWN;
  a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  // SDL reports a stick pushed up as negative, so -32768 has to come out as exactly +1. 16384 is
  // about half of the range.
  Feed({Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384), a});
  EXPECT_FLOAT_EQ(input.GetAxis(GamepadAxis::LeftY), 1);
  EXPECT_NEAR(input.GetAxis(GamepadAxis::LeftX), 0.5f, 1e-3f);
  EXPECT_TRUE(input.GetButtonDown(GamepadButton::South));
}

// The stick sits in a 1080 x 1920 canvas drawn on a 200 x 400 screen.
struct StickTest : InputFeederTest {
  FixedJoystick* stick = nullptr;
  StickTest() {
    h.world().Get<Screen>().SetSize(200, 400);
    h.world().Get<UiSystem>();
    GameObject& canvas = h.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = h.world().CreateObject("Joystick", &canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = Vec2(0.5f, 0);
    rt.anchoredPosition = {0, 300};
    rt.sizeDelta = {400, 400};
    go.AddComponent<Image>();
    stick = &go.AddComponent<FixedJoystick>();
  }
  // Unlike Feed, this calls DriveStick between the events and the step, so a key in the list moves
  // the stick within the same frame.
  void Frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) feeder.Handle(e);
    feeder.DriveStick();
    h.StepFrames(1);
  }
};

TEST_F(StickTest, KeysAndTheLeftStickDriveTheOnScreenStick) {
  Frame({KeyEvent(SDLK_d, true)});
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-3f);
  // D is still held, so right and up combine to a direction of length 1: 1 / sqrt(2) = 0.7071 on
  // each axis.
  Frame({KeyEvent(SDLK_UP, true)});
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3f);
  Frame({KeyEvent(SDLK_d, false), KeyEvent(SDLK_UP, false)});
  EXPECT_EQ(stick->Direction(), Vec2(0));
  EXPECT_FALSE(stick->isDragging());

  Frame({Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768)});
  Frame({});  // the axis reaches the stick a frame after it is applied
  EXPECT_NEAR(stick->Horizontal(), -1, 1e-3f);
  // 3000 of 32768 is about 0.09; the stick must read exactly zero, not a small remainder.
  Frame({Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000)});  // inside the dead zone
  Frame({});
  EXPECT_EQ(stick->Direction(), Vec2(0));
}

}  // namespace
}  // namespace sf
