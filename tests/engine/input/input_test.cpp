/*
 * Feeds raw key, pointer and gamepad events into Input and checks what game code sees after
 * World::Frame. Fed events wait until the next frame, so each step feeds first, then runs a frame,
 * then asks. The tests fix how edges last one frame, how broken pointer sequences are repaired or
 * dropped, and how gamepad values are limited. Name lookup for keys and buttons is checked
 * separately, without a world.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sf {
namespace {

class InputTest : public ::testing::Test {
 protected:
  World world;
  // Taken from world, so it must be declared after it: members are initialised in order of
  // declaration.
  Input& input = world.Get<Input>();
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldFollowsTheLastEvent) {
  input.PressKey(Key::Space);
  EXPECT_FALSE(input.GetKey(Key::Space)) << "fed input waits for the next frame";
  world.Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Space));
  world.Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Space));
  input.ReleaseKey(Key::Space);
  world.Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));

  // A press and release between two frames is still seen as both.
  input.PressKey(Key::A);
  input.ReleaseKey(Key::A);
  world.Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::A));
  EXPECT_TRUE(input.GetKeyUp(Key::A));
  // Both edges are reported, while the held state follows the last event, the release.
  EXPECT_FALSE(input.GetKey(Key::A));

  // A repeated press of a held key is no new edge.
  input.PressKey(Key::B);
  world.Frame();
  input.PressKey(Key::B);
  world.Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::B));
}

TEST_F(InputTest, PointerStreamStaysWellFormed) {
  input.PointerMove(7, {1, 1});  // never pressed: dropped
  input.PointerDown(1, {10, 20});
  input.PointerMove(1, {15, 25});
  input.PointerDown(2, {100, 100});
  input.PointerDown(1, {50, 50});  // pressed again without a release
  input.PointerMove(2, {NAN, 3});  // not a position: dropped
  world.Frame();
  const auto& events = input.pointerEvents();
  // Seven calls leave five events: down 1, move 1, down 2, then an added up for 1 and its new
  // down.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_EQ(events[2].id, 2);
  EXPECT_EQ(events[3].phase, PointerPhase::Up);
  EXPECT_EQ(events[3].position, Vec2(15, 25)) << "the old press ends where it was";
  EXPECT_EQ(events[4].phase, PointerPhase::Down);
  // Pointers 1 and 2 are both still pressed; 7 never was.
  ASSERT_EQ(input.pointers().size(), 2u);
  // The second press replaces the first one's start at (10, 20).
  EXPECT_EQ(input.FindPointer(1)->pressPosition, Vec2(50, 50));

  input.PointerCancel(2);
  input.PointerUp(1, {60, 60});
  input.PointerUp(1, {60, 60});  // already up: dropped
  world.Frame();
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].phase, PointerPhase::Cancel);
  // The dropped NAN move left pointer 2 where it was pressed, and the cancel reports that place.
  EXPECT_EQ(input.pointerEvents()[0].position, Vec2(100, 100));
  EXPECT_TRUE(input.pointers().empty());
  // Events last one frame, so a frame without input leaves the list empty.
  world.Frame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, GamepadValuesAreClampedAndAPulledPadReleasesEverything) {
  input.SetGamepadConnected(true);
  input.SetGamepadAxis(GamepadAxis::LeftX, 3);
  input.SetGamepadAxis(GamepadAxis::LeftY, NAN);
  input.SetGamepadAxis(GamepadAxis::LeftTrigger, -0.5f);
  input.SetGamepadButton(GamepadButton::South, true);
  world.Frame();
  EXPECT_TRUE(input.gamepadConnected());
  // Sticks stop at 1, so 3 becomes 1; a NAN reads as 0, and a trigger does not go below 0.
  EXPECT_EQ(input.GetAxis(GamepadAxis::LeftX), 1);
  EXPECT_EQ(input.GetAxis(GamepadAxis::LeftY), 0);
  EXPECT_EQ(input.GetAxis(GamepadAxis::LeftTrigger), 0);
  EXPECT_TRUE(input.GetButtonDown(GamepadButton::South));

  // South is still held here, and no release is fed. Without the release made by disconnecting, it
  // would stay pressed for ever.
  input.SetGamepadConnected(false);
  world.Frame();
  EXPECT_FALSE(input.GetButton(GamepadButton::South));
  EXPECT_TRUE(input.GetButtonUp(GamepadButton::South));
  EXPECT_EQ(input.GetAxis(GamepadAxis::LeftX), 0);
}

TEST(KeyNames, RoundTripAndRejectUnknownNames) {
  // Starts at 1, leaving value 0 out of the round trip.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const auto key = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // Names are matched without regard to case.
  EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(GamepadButtonFromName("Dpad-Up"), GamepadButton::DpadUp);
  // A name must match as a whole: "spacebar" is not accepted for its start.
  for (const char* bad : {"", "unknown", "spacebar", "f13"}) EXPECT_FALSE(KeyFromName(bad)) << bad;
  EXPECT_FALSE(GamepadButtonFromName("a"));
}

}  // namespace
}  // namespace sf
