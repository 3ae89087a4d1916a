/*
 * Checks how an on-screen stick turns a finger's offset into a direction, when a drag begins and
 * ends, where the handle goes and what releases the stick. The fixture sends pointer events
 * relative to the stick's centre and runs a frame after each one, so that readings are up to date
 * when a test looks at them.
 */
#include "engine/ui/fixed_joystick.h"
#include "ui_fixture.h"

namespace sf {
namespace {

// A stick of radius 100 centred at (540, 300), with a handle.
class JoystickTest : public testing::UiFixture {
 protected:
  JoystickTest() {
    // A fraction of the radius: 0.1 of 100 means offsets up to 10 units read as zero.
    stick.deadZone = 0.1f;
    GameObject& h = world.CreateObject("Handle", &base.transform());
    handleRect = &h.AddComponent<RectTransform>();
    stick.handle = handleRect;
    // Counts touches down, not drags: it fires even inside the dead zone or while input is
    // switched off.
    stick.OnDragging.Subscribe([this] { ++touches; });
  }
  void Touch(Vec2 offset) { input.PointerDown(1, centre + offset), world.Frame(); }
  void Drag(Vec2 offset) { input.PointerMove(1, centre + offset), world.Frame(); }
  void Lift() { input.PointerUp(1, centre), world.Frame(); }

  const Vec2 centre{540, 300};
  // The corner (440, 200) plus half of the 200 x 200 size gives the centre (540, 300). base must
  // be declared before stick, which is added to it.
  GameObject& base = Panel("Joystick", {440, 200}, {200, 200}).gameObject();
  FixedJoystick& stick = base.AddComponent<FixedJoystick>();
  RectTransform* handleRect = nullptr;
  int touches = 0;
};

TEST_F(JoystickTest, InputIsTheOffsetOverTheRadiusLimitedToOneAndZeroInTheDeadZone) {
  struct Case {
    Vec2 offset, want;
  };
  // (300, 400) is 500 long, so it is cut to length 1 as (0.6, 0.8). (-3, 4) is 5 long, 0.05 of the
  // radius, and reads as zero.
  const Case cases[] = {
      {{50, 0}, {0.5f, 0}},       {{0, -100}, {0, -1}},
      {{300, 400}, {0.6f, 0.8f}},  // beyond the rim: direction kept, length 1
      {{11, 0}, {0.11f, 0}},       // just outside the dead zone: raw value
      {{10, 0}, {0, 0}},           // on the dead zone's edge
      {{-3, 4}, {0, 0}},
  };
  // The cases below are moves, which need a finger already held down on the stick.
  Touch({0, 0});
  for (const Case& c : cases) {
    Drag(c.offset);
    EXPECT_NEAR(stick.Horizontal(), c.want.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick.Vertical(), c.want.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(stick.Direction(), Vec2(stick.Horizontal(), stick.Vertical()));
  }
  Lift();
  EXPECT_EQ(stick.Direction(), Vec2(0));
}

TEST_F(JoystickTest, DraggingStartsBeyondTheDeadZoneAndEndsOnlyWithTheFinger) {
  Touch({5, 0});
  EXPECT_FALSE(stick.isDragging()) << "a touch inside the dead zone is no drag";
  EXPECT_EQ(touches, 1) << "every touch down is announced";
  Drag({60, 0});
  EXPECT_TRUE(stick.isDragging());
  // The dead zone decides when a drag begins, not when it ends: the direction drops to zero while
  // the drag goes on.
  Drag({2, 2});
  EXPECT_TRUE(stick.isDragging()) << "back in the dead zone with the finger down";
  EXPECT_EQ(stick.Direction(), Vec2(0));
  Lift();
  EXPECT_FALSE(stick.isDragging());
  Touch({80, 0});
  EXPECT_TRUE(stick.isDragging()) << "a touch beyond the dead zone drags at once";
  EXPECT_EQ(touches, 2);
}

TEST_F(JoystickTest, InputSwitchOffReleasesAndIgnoresDrags) {
  Touch({0, 80});
  ASSERT_TRUE(stick.isDragging());
  // Takes effect without a frame: the drag ends, and direction and handle return to zero although
  // the finger is still down.
  stick.SetInputEnabled(false);
  EXPECT_FALSE(stick.isDragging());
  EXPECT_EQ(stick.Direction(), Vec2(0));
  EXPECT_EQ(handleRect->anchoredPosition, Vec2(0));
  Drag({80, 0});
  EXPECT_EQ(stick.Direction(), Vec2(0));
  EXPECT_FALSE(stick.isDragging());
  Lift();
  Touch({80, 0});
  EXPECT_EQ(touches, 2) << "touches are announced while input is off";
  EXPECT_FALSE(stick.isDragging());
  stick.SetInputEnabled(true);
  // This finger landed while input was off and has not been lifted. Its next move starts the drag,
  // at 80 / 100 = 0.8.
  Drag({80, 0});
  EXPECT_TRUE(stick.isDragging()) << "the held finger steers again once input is back";
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.8f);
}

TEST_F(JoystickTest, HandleFollowsInputTimesRadiusTimesRange) {
  stick.handleRange = 0.5f;
  Touch({0, 0});
  // The finger is 300 away, but the input is limited to 1, so the handle moves 1 * 100 * 0.5 = 50.
  Drag({0, 300});
  EXPECT_EQ(handleRect->anchoredPosition, Vec2(0, 50));
  Lift();
  EXPECT_EQ(handleRect->anchoredPosition, Vec2(0));
}

TEST_F(JoystickTest, SecondFingerDoesNotTakeOverAndDisablingReleases) {
  Touch({60, 0});
  // The second finger also lands on the stick and pulls the other way; the reading must stay with
  // the first one at 0.6.
  input.PointerDown(2, centre + Vec2(-60, 0));
  input.PointerMove(2, centre + Vec2(-90, 0));
  world.Frame();
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.6f);
  EXPECT_EQ(touches, 1);
  // No frame follows, so deactivating the object has to release the stick by itself.
  stick.gameObject().SetActive(false);
  EXPECT_FALSE(stick.isDragging());
  EXPECT_EQ(stick.Direction(), Vec2(0));
}

TEST_F(JoystickTest, ScaledCanvasKeepsTheSameReadings) {
  // SetSize returns an error text, empty on success. Half the size gives a canvas scale of 0.5, so
  // the radius of 100 units covers 50 pixels and the centre moves to half its coordinates.
  ASSERT_TRUE(world.Get<Screen>().SetSize(540, 960).empty());
  input.PointerDown(1, centre * 0.5f + Vec2(25, 0));  // half a radius on the half-size screen
  world.Frame();
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
}

}  // namespace
}  // namespace sf
