#pragma once
#include "engine/scene/world.h"
#include "engine/tween/fadeable.h"

namespace sf {

// Opacity and input settings that apply to everything below this object; tweens fade it.
class CanvasGroup : public Component, public IFadeable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Fully shown and taking input, or hidden and letting input through.
  void SetShown(bool shown) {
    alpha = shown ? 1.f : 0.f;
    interactable = shown;
    blocksRaycasts = shown;
  }
};

}  // namespace sf
