#pragma once
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/fixed_joystick.h"

namespace sf {

class TowerRotater;

// The helicopter form's flight look: hovering idle while its turret has no target, else the
// flight motion leaning with the stick.
class HelicopterAnimHandler : public Component {
 public:
  static constexpr float CROSS_FADE_SECONDS = 0.1f;
  const int32_t IdleHash = Animator::StringToHash("Idle");
  const int32_t FlyHash = Animator::StringToHash("FlyMotion");

  WeakRef<TowerRotater> towerRotater;  // set in the template
  int32_t CurrentAnimationHash = 0;    // the state last faded to

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CrossFade(int32_t hash);

  WeakRef<Animator> animator;
  WeakRef<FixedJoystick> joystick;
};

}  // namespace sf
