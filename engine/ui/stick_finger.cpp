/*
 * Drives the on-screen stick with synthetic pointer events: a press at its centre, a move to an
 * offset on each further call, and a release when the direction is zero or the stick is gone.
 */
#include "engine/ui/stick_finger.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/fixed_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace sf {

bool StickFinger::Move(World& world, Vec2 direction) {
  Input& input = world.Get<Input>();
  FixedJoystick* stick = world.FindObjectOfType<FixedJoystick>();
  world.Get<UiLayout>().Run();  // headless runs lay out only when asked
  const bool onScreen = stick && stick->rectTransform().laidOut();
  if (!onScreen || direction == Vec2(0)) {
    // Releases at the centre saved earlier, because the stick may no longer have a rectangle to
    // ask.
    if (held_) input.PointerUp(pointerId_, centre_);
    held_ = false;
    return onScreen;
  }
  const Rect r = stick->rectTransform().screenRect();
  centre_ = r.center();
  if (!held_) input.PointerDown(pointerId_, centre_);
  held_ = true;
  input.PointerMove(pointerId_, centre_ + direction * (r.size() * 0.5f));
  return true;
}

}  // namespace sf
