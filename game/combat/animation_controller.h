#pragma once
#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace sf {

class Animator;

// The one way units and the player ask their animator for a state: asking again for the
// state last asked for costs nothing and does not restart it.
class AnimationController : public Component {
 public:
  // Fades to animName on animLayer over transitionTime of the target state's length.
  void SetAnimation(int32_t animName, float transitionTime, int animLayer);
  void SetFloat(std::string_view animName, float value);
  void DisableAnimator();
  int32_t CurrentAnim() const { return currentAnim; }

  void Awake() override;

 private:
  Animator* animator = nullptr;
  int32_t currentAnim = 0;
};

}  // namespace sf
