/*
 * A click on the accept button asks the window manager for the settings window, and does nothing
 * when no manager is set.
 */
#include "game/ui/gdpr_panel.h"

#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "game/ui/window_manager.h"

namespace sf {

void GDPRPanel::Members(MemberTable& t) { t.Inject("windowManager", &GDPRPanel::windowManager); }

void GDPRPanel::Awake() {
  if (Button* b = acceptButton.Get()) b->onClick.Subscribe(*this, [this] { Accept(); });
}

void GDPRPanel::Accept() {
  if (windowManager) windowManager->OpenWindow(WindowType::Settings, true);
}

}  // namespace sf
