#pragma once
#include <functional>

#include "engine/scene/component.h"

namespace sf {

// An interface animation that can be played with a completion action and stopped.
class CustomAnimation : public Component {
 public:
  bool _playOnAwake = false;

  virtual void PlayAnimation(std::function<void()> onComplete) = 0;
  virtual void StopAnimation() = 0;

  void OnEnable() override {
    if (_playOnAwake) PlayAnimation(nullptr);
  }
};

}  // namespace sf
