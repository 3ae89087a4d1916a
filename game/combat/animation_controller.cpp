/*
 * Passes animation requests to the Animator found in Awake and drops them when there is none.
 */
#include "game/combat/animation_controller.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"

namespace sf {

void AnimationController::Awake() { animator = GetComponent<Animator>(); }

void AnimationController::SetAnimation(int32_t animName, float transitionTime, int animLayer) {
  if (animName == currentAnim) return;
  // Recorded even without an animator; the initial 0 means that a request for state 0 is ignored
  // at first.
  currentAnim = animName;
  if (animator) animator->CrossFade(animName, transitionTime, animLayer);
}

void AnimationController::SetFloat(std::string_view animName, float value) {
  if (animator) animator->SetFloat(animName, value);
}

void AnimationController::DisableAnimator() {
  if (animator) animator->SetEnabled(false);
}

}  // namespace sf
