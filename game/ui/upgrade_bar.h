#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/save/upgrade_stats.h"

namespace sf {

class BaseUpgradeButton;
class BaseUpgradeSlider;
class CoinWallet;
class PopUpManager;
class UpgradePanel;

// One direction's row in the upgrade window: its level, its price and the button that buys
// the next level with coins, or with a rewarded advert when the coins do not reach.
class UpgradeBar : public Component {
 public:
  UpgradeType upgradeType = UpgradeType::Health;
  WeakRef<BaseUpgradeButton> button;
  PopUpManager* PopUpManager_ = nullptr;  // filled by the wiring

  int32_t Prise() const;
  void UpdateButtonState();
  void OnTierUpdated(int tier);
  // The end of the advert that pays for a level.
  void OnFinishAds(bool success);

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 protected:
  virtual void OnUpgradeButtonClick();
  virtual void TryCallUpgrade();

 private:
  UpgradeStats Stats() const;
  void ShowSlider();
  void ShowPrise();

  WeakRef<BaseUpgradeSlider> upgradeSlider;
  WeakRef<UpgradePanel> upgradePanel;
  CoinWallet* coinWallet = nullptr;
};

class HealthUpBar : public UpgradeBar {};
class DamageUpBar : public UpgradeBar {};
class SpeedUpBar : public UpgradeBar {};

}  // namespace sf
