#pragma once
#include "engine/scene/component.h"

namespace sf {

// Fades and gates everything at and below its object: opacity multiplies down the tree,
// and input is taken only where every group above allows it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Fully shown and taking input, or hidden and letting input through.
  void SetShown(bool shown) {
    alpha = shown ? 1.f : 0.f;
    interactable = shown;
    blocksRaycasts = shown;
  }
};

}  // namespace sf
