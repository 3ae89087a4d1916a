/*
 * Turns a pointer click or a confirm into one onClick event, dropped while the control is not
 * interactable.
 */
#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace sf {

class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerData&) override { Press(); }
  void OnSubmit() override { Press(); }

 private:
  void Press() {
    if (IsInteractable()) onClick.Raise();
  }
};

}  // namespace sf
