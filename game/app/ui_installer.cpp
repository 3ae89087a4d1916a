#include "game/app/ui_installer.h"

#include "engine/inject/container.h"
#include "game/ui/support_button.h"
#include "game/ui/window_manager.h"

namespace sf {

void UIInstaller::InstallBindings(Container& container) {
  if (windowManager) {
    container.Bind<WindowManager>(*windowManager);
    container.Bind<IWindowOpener>(*windowManager);  // what the level flow knows of it
    container.Bind<IWindowState>(*windowManager);   // what the vehicle's forms know of it
  }
  if (supportButton) container.Bind<SupportButton>(*supportButton);
}

}  // namespace sf
