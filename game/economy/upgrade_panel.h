#pragma once
#include "engine/scene/world.h"

namespace sf {

class WindowManager;

// The upgrade menu.
class UpgradePanel : public Singleton<UpgradePanel> {
 public:
  WindowManager* windowManager = nullptr;
  bool IsOpened() const { return isOpened; }
  void OpenUpgradeMenu();
  void CloseUpgradeMenu();
  void Members(MemberTable& t) override;

 private:
  bool isOpened = false;
};

}  // namespace sf
