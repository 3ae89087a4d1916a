#pragma once
#include "game/app/installer.h"

namespace sf {

class SupportButton;
class WindowManager;

// The game scene's interface services.
class UIInstaller : public Installer {
 public:
  WindowManager* windowManager = nullptr;
  SupportButton* supportButton = nullptr;
  void InstallBindings(Container& container) override;
};

}  // namespace sf
