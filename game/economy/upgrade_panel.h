#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class WindowManager;

// The upgrade menu.
class UpgradePanel : public Singleton<UpgradePanel> {
 public:
  WindowManager* windowManager = nullptr;
  bool IsOpened() const { return isOpened; }
  // The vehicle's new speed and full health, after an upgrade and once the stats are loaded.
  Event<float> OnSpeedChanged;
  Event<int> OnHpChanged;
  void OpenUpgradeMenu();
  void CloseUpgradeMenu();
  void Members(MemberTable& t) override;

 private:
  bool isOpened = false;
};

}  // namespace sf
