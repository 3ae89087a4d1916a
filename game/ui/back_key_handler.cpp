/*
 * Turns an Escape press into a tap on one named button, chosen by the window reported at that
 * moment.
 */
#include "game/ui/back_key_handler.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/ui/window_manager.h"

namespace sf {

const char* BackKeyHandler::BackButtonOf(WindowType type) {
  switch (type) {
    case WindowType::Game:
      return "SettingsButton";
    case WindowType::Upgrade:
      return "CloseUpgradeButton";
    case WindowType::Settings:
      return "SettingsExitButton";
    case WindowType::GDPR:
      return "GDPRAcceptButton";
    default:
      return nullptr;
  }
}

void BackKeyHandler::Update() {
  // Runs every frame, so the cheap tests come first and the button is looked up only after a
  // press.
  if (!windowManager || !world().Get<Input>().GetKeyDown(Key::Escape)) return;
  const char* button = BackButtonOf(windowManager->GetWindowType());
  if (!button) return;
  // Through the interface's own tap, so a hidden or blocked button stays untouched.
  const TapResult r = world().Get<UiSystem>().Tap(button);
  // A refused tap is only logged; the press is not kept for a later frame.
  if (!r.ok()) Log::Debug("Escape ignored: {}", r.error);
}

}  // namespace sf
