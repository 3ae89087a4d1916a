#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/economy/tier_upgrade_data.h"
#include "game/save/tier_stats.h"

namespace sf {

class ADManager;
class CoinWallet;
class TierButton;
class UpgradePanel;

// The tier offer of the upgrade window: the next unlocked tier for its price in coins, or
// for an advert when the coins fall short. Buying it changes the tier; the highest tier
// bought is stored under "panelStat.json". It also keeps the row of tier buttons in step.
class SwapTierPanel : public Component {
 public:
  std::vector<TierUpgradeData> datas;            // by tier index
  std::vector<WeakRef<TierButton>> tierButtons;  // by tier index
  WeakRef<CanvasGroup> canvasGroup;              // the offer's visibility
  WeakRef<Text> priseText;
  WeakRef<GameObject> priseState, adState;  // the buy button's coin and advert looks
  // Shown while no offer is up and finishing the upgrades can still unlock a tier.
  WeakRef<GameObject> hint;
  ADManager* ADManager_ = nullptr;  // filled by the wiring
  // A tier was bought, with coins or an advert (TierOfferCooldown restarts the offer cooldown).
  Event<> OnTierBought;
  int32_t tier = 0;  // index of the offered tier
  const std::string key = "panelStat.json";

  // Offers tier number `tier` (2 to 5) unless it is bought already; the buttons of every tier
  // up to it can be bought.
  void UnlockButton(int32_t tier);
  bool Offered() const { return tier > panelStat.tierIsBought; }
  const SwapPanelStat& PanelStat() const { return panelStat; }
  int32_t Prise() const;
  // Buys the offered tier: coins when there are enough, else an advert.
  void TryUpgradeTier();
  // Buys tier number `number` for its price; false, and nothing taken, when coins fall short
  // or the tier is owned already.
  bool BuyWithCoins(int32_t number);

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  int32_t PriseOf(int32_t index) const;
  void UpdateLook();
  void ShowOffer();
  void UpdateButtons();
  void OnBought(int32_t index);
  CoinWallet* Wallet();

  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<CoinWallet> coinWallet;
  WeakRef<Button> button;
  SwapPanelStat panelStat;
  int32_t unlockedTier = 1;  // the highest tier number unlocked so far
};

}  // namespace sf
