/*
 * Chooses between two animator states each frame by whether the turret has targets, and passes the
 * stick's axes to the animator while flying.
 */
#include "game/player/helicopter_anim_handler.h"

#include "game/player/touch_input.h"
#include "game/player/tower_rotater.h"

namespace sf {

void HelicopterAnimHandler::Awake() { animator = GetComponentInChildren<Animator>(true); }

void HelicopterAnimHandler::Start() {
  if (TouchInput* input = TouchInput::Instance()) joystick = input->Joystick();
}

void HelicopterAnimHandler::Update() {
  TowerRotater* turret = towerRotater.Get();
  if (!turret || turret->Targets().empty()) {
    CrossFade(IdleHash);
    return;
  }
  CrossFade(FlyHash);
  Animator* a = animator.Get();
  FixedJoystick* stick = joystick.Get();
  if (!a || !stick) return;
  a->SetFloat("zVelocity", stick->Vertical());
  a->SetFloat("xVelocity", stick->Horizontal());
}

void HelicopterAnimHandler::CrossFade(int32_t hash) {
  // Update asks every frame; without this test the fade would start over each time.
  if (hash == CurrentAnimationHash) return;
  Animator* a = animator.Get();
  // The hash is not recorded without an animator, so the fade is asked for again next frame.
  if (!a) return;
  a->CrossFadeInFixedTime(hash, CROSS_FADE_SECONDS);
  CurrentAnimationHash = hash;
}

}  // namespace sf
