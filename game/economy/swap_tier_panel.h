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
class UpgradePanel;

// The tier offer of the upgrade window: the next unlocked tier for its price in coins, or
// for an advert when the coins fall short. Buying it changes the tier; the highest tier
// bought is stored under "panelStat.json".
class SwapTierPanel : public Component {
 public:
  std::vector<TierUpgradeData> datas;  // by tier index
  WeakRef<CanvasGroup> canvasGroup;    // the offer's visibility
  WeakRef<Text> priseText;
  WeakRef<GameObject> priseState, adState;  // the buy button's coin and advert looks
  ADManager* ADManager_ = nullptr;          // filled by the wiring
  // A watched advert paid for a tier (TierOfferCooldown restarts the offer cooldown on it).
  Event<> OnRewardWatched;
  int32_t tier = 0;  // index of the offered tier
  const std::string key = "panelStat.json";

  // Offers tier number `tier` (2 to 5) unless it is bought already.
  void UnlockButton(int32_t tier);
  bool IsUnlocked(int32_t tier) const;
  const std::vector<int32_t>& UnlockedTiers() const { return unlockedTiers; }
  const SwapPanelStat& PanelStat() const { return panelStat; }
  int32_t Prise() const;
  // Buys the offered tier: coins when there are enough, else an advert.
  void TryUpgradeTier();

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void UpdateLook();
  void OnBought();
  CoinWallet* Wallet();

  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<CoinWallet> coinWallet;
  WeakRef<Button> button;
  SwapPanelStat panelStat;
  std::vector<int32_t> unlockedTiers;
};

}  // namespace sf
