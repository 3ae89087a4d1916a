#pragma once
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"

namespace sf {

class Button;
class CanvasGroup;
class CoinWallet;
class Image;
class ObjectPools;
class PlayerController;
class PopUpManager;
class UpgradePanel;

// The button that drops a crate of coins for a rewarded advert. Every `cooldownTimer`
// seconds of real time, while the player is short of coins, it shows itself with a ring
// that empties frame by frame.
class SupplyButton : public Component {
 public:
  static constexpr int32_t MIN_REWARD = 100;

  PlayerController* playerController = nullptr;
  PopUpManager* PopUpManager_ = nullptr;
  WeakRef<Image> timerIcon;  // the ring
  std::string pool;          // the crates' pool
  float cooldownTimer = 60;  // real seconds of one offer cycle
  float timeStep = 0.1f;     // the ring loses timeStep / 100 of its fill per frame

  // The crate's coins: twice the mean upgrade price, at least MIN_REWARD.
  int32_t Reward() const;
  // Fewer coins than four mean prices, and an advert to watch.
  bool IsShortOfCoins() const;
  // The supply advert's result: a watched one drops a crate beside the player.
  void SpawnGold(bool bSuccsess);
  void SpawnGoldForce() { SpawnGold(true); }
  void CallAds();

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void ShowButton(bool shown);
  void StartOfferCycle();
  void StartRing();
  Routine OfferCycle();
  Routine RingCountdown();

  WeakRef<CanvasGroup> canvasGroup;
  WeakRef<Button> button;
  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<CoinWallet> coinWallet;
  ObjectPools* objectPool = nullptr;
  RecordId offerCycle_ = 0, ringCountdown_ = 0;
};

}  // namespace sf
