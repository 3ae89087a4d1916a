#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class PlayerController;

// The upgrade menu's state: open or not, with the camera and the game state that go with it,
// and the announcements of the vehicle's upgraded numbers. Its window is UpgradeWindow.
class UpgradePanel : public Singleton<UpgradePanel> {
 public:
  PlayerController* player = nullptr;
  bool IsOpened() const { return isOpened; }
  // The vehicle's new speed and full health, after an upgrade and once the stats are loaded.
  Event<float> OnSpeedChanged;
  Event<int> OnHpChanged;
  Event<> WindowClosed;  // the game screen comes back
  void OpenUpgradeMenu();
  void CloseUpgradeMenu();
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  bool isOpened = false;
};

}  // namespace sf
