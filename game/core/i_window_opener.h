#pragma once
#include "game/core/window_type.h"

namespace sf {

// Opens one of the game scene's windows, closing the others when asked (WindowManager).
class IWindowOpener {
 public:
  virtual ~IWindowOpener() = default;
  virtual void OpenWindow(WindowType type, bool closePreviousWindow) = 0;
};

}  // namespace sf
