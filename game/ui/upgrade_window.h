#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class Button;
class UpgradePanel;
class WindowManager;

// The upgrade menu's window: opening it opens the menu, its close button closes the menu,
// and the game screen opens when the menu has closed.
class UpgradeWindow : public Component {
 public:
  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<Button> closeButton;
  WindowManager* windowManager = nullptr;

  void Awake() override;
  void Members(MemberTable& t) override;
};

}  // namespace sf
