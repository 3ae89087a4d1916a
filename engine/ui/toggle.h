#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace sf {

// An on/off control; its check graphic shows while it is on.
class Toggle : public Selectable {
 public:
  WeakRef<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override { ShowGraphic(); }
  void OnPointerClick(const PointerData&) override { Flip(); }
  void OnSubmit() override { Flip(); }

 private:
  void Flip() {
    if (IsInteractable()) SetIsOn(!isOn_);
  }
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace sf
