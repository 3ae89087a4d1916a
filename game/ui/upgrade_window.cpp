/*
 * Connects the window manager and the upgrade panel in both directions, so that the window and the
 * menu open and close together.
 */
#include "game/ui/upgrade_window.h"

#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "game/economy/upgrade_panel.h"
#include "game/ui/window_manager.h"

namespace sf {

void UpgradeWindow::Members(MemberTable& t) {
  t.Inject("windowManager", &UpgradeWindow::windowManager);
}

void UpgradeWindow::Awake() {
  UpgradePanel* panel = upgradePanel.Get();
  if (!panel) return;
  if (windowManager)
    windowManager->OnOpened(WindowType::Upgrade).Subscribe(*this, [panel] {
      panel->OpenUpgradeMenu();
    });
  // The button only asks the panel to close; the change of window waits for WindowClosed.
  if (Button* b = closeButton.Get())
    b->onClick.Subscribe(*this, [panel] { panel->CloseUpgradeMenu(); });
  panel->WindowClosed.Subscribe(*this, [this] {
    // Passing true hides the other windows, the Upgrade one included.
    if (windowManager) windowManager->OpenWindow(WindowType::Game, true);
  });
}

}  // namespace sf
