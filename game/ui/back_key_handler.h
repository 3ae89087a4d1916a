#pragma once
#include "engine/scene/world.h"
#include "game/core/window_type.h"

namespace sf {

class WindowManager;

// Escape works as a phone's back button: on the game screen it opens the settings; a
// window with a close button closes through that button, the privacy window through its
// accept; windows that want an answer (bonus life, rating, results, the ads alert) ignore it.
class BackKeyHandler : public Component {
 public:
  WindowManager* windowManager = nullptr;  // set by the canvas builder

  // The button Escape taps over a window of `type`, or null when the key does nothing there.
  static const char* BackButtonOf(WindowType type);
  void Update() override;
};

}  // namespace sf
