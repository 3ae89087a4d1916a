#pragma once
#include "engine/scene/world.h"
#include "engine/ui/fixed_joystick.h"

namespace sf {

// Owner of the on-screen stick. It switches the stick off while the camera shows
// something else or an interstitial advert is up.
class TouchInput : public Singleton<TouchInput> {
 public:
  void Awake() override;
  FixedJoystick* Joystick() const { return joystick.Get(); }

 private:
  void SetInput(bool enabled);
  WeakRef<FixedJoystick> joystick;
};

}  // namespace sf
