#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"

namespace sf {

// Base of the controls: the interactable switch and the colour tints of its graphic.
class Selectable : public Component, public PointerTarget {
 public:
  bool interactable = true;
  WeakRef<Graphic> targetGraphic;  // the graphic tinted; the object's own by default
  Vec4 normalColor{1};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Awake() override;
  void OnDisable() override { pressed_ = false; }
  RectTransform& rectTransform();
  // Its own switch, and every fader group above it allows input.
  bool IsInteractable();
  bool pressed() const { return pressed_; }
  // The tint for the current state, applied to the target graphic.
  void ApplyTint();

  // Keyboard or gamepad confirm on the focused control.
  virtual void OnSubmit() {}

  void OnPointerDown(const PointerData&) override;
  void OnPointerUp(const PointerData&) override;

 private:
  RectTransform* rect_ = nullptr;
  bool pressed_ = false;
};

}  // namespace sf
