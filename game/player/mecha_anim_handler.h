#pragma once
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/fixed_joystick.h"

namespace sf {

class IWindowState;

// The mech form walks while the stick is dragged and idles otherwise; it sits for as long as
// the upgrade window is open.
class MechaAnimHandler : public Component {
 public:
  static constexpr float CROSS_FADE_SECONDS = 0.3f;
  const int32_t MoveHash = Animator::StringToHash("Move");
  const int32_t IdleHash = Animator::StringToHash("Idle");
  const int32_t SitHash = Animator::StringToHash("Sit");

  IWindowState* windowManager = nullptr;  // filled by the wiring
  int32_t CurrentAnimationHash = 0;
  bool inUpgrade = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Members(MemberTable& t) override;

 private:
  void OnUpgradeMenuOpened(bool opened);
  // Skipped for the state in use and while seated.
  void CrossFade(int32_t hash);

  WeakRef<Animator> animator;
  WeakRef<FixedJoystick> joystick;
};

}  // namespace sf
