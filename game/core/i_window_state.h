#pragma once
#include "engine/core/event.h"
#include "game/core/window_type.h"

namespace sf {

// Which of the game scene's windows is up, and the news of each window change (WindowManager).
class IWindowState {
 public:
  virtual ~IWindowState() = default;
  virtual WindowType GetWindowType() const = 0;
  // Raised on every window change: true when the new window is Upgrade.
  virtual Event<bool>& UpgradeMenuOpened() = 0;
};

}  // namespace sf
