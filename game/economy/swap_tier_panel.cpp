#include "game/economy/swap_tier_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/upgrade_panel.h"
#include "game/save/saver.h"

namespace sf {

void SwapTierPanel::Members(MemberTable& t) { t.Inject("ADManager", &SwapTierPanel::ADManager_); }

void SwapTierPanel::Awake() {
  upgradePanel = GetComponentInParent<UpgradePanel>(true);
  button = GetComponentInChildren<Button>(true);
  if (Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { TryUpgradeTier(); });
  panelStat = Saver::LoadRecord<SwapPanelStat>(key).value_or(SwapPanelStat{});
}

void SwapTierPanel::Start() {
  if (CoinWallet* wallet = Wallet())
    wallet->UpdateCoinsValue.Subscribe(*this, [this] { UpdateLook(); });
  UpdateLook();
}

// The upgrade panel may offer a tier before this panel has started.
CoinWallet* SwapTierPanel::Wallet() {
  if (!coinWallet) coinWallet = CoinWallet::Instance();
  return coinWallet.Get();
}

int32_t SwapTierPanel::Prise() const {
  return tier >= 0 && tier < static_cast<int32_t>(datas.size())
             ? datas[static_cast<size_t>(tier)].tierBuyPrise
             : 0;
}

void SwapTierPanel::UpdateLook() {
  CoinWallet* wallet = Wallet();
  const bool short_ = !wallet || wallet->Coins() < Prise();
  if (GameObject* look = adState.Get()) look->SetActive(short_);
  if (GameObject* look = priseState.Get()) look->SetActive(!short_);
}

void SwapTierPanel::UnlockButton(int32_t number) {
  if (!IsUnlocked(number)) unlockedTiers.push_back(number);
  tier = number - 1;
  if (panelStat.tierIsBought >= tier) return;
  if (Text* t = priseText.Get()) t->text = fmt::format("{0}", Prise());
  UpdateLook();
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(true);
}

bool SwapTierPanel::IsUnlocked(int32_t number) const {
  return std::find(unlockedTiers.begin(), unlockedTiers.end(), number) != unlockedTiers.end();
}

void SwapTierPanel::TryUpgradeTier() {
  CoinWallet* wallet = Wallet();
  const int32_t prise = Prise();
  if (wallet && wallet->Coins() >= prise) {
    wallet->GetCoinFromStorage(prise);
    OnBought();
    return;
  }
  if (!ADManager_) return;
  ADManager_->ShowReward(
      [self = WeakRef<SwapTierPanel>(this)](bool watched) {
        SwapTierPanel* panel = self.Get();
        // A second advert for the same offer may end after the first bought it.
        if (!panel || !watched || panel->panelStat.tierIsBought >= panel->tier) return;
        panel->OnBought();
        panel->OnRewardWatched.Raise();
      },
      ADManager::UPGRADE_TIER_AD);
}

// The record holds the highest tier bought, so an offer is never sold twice.
void SwapTierPanel::OnBought() {
  if (UpgradePanel* panel = upgradePanel.Get()) panel->ChangeTier(tier + 1);
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(false);
  panelStat.tierIsBought = std::max(panelStat.tierIsBought, tier);
  Saver::Save(panelStat, key);
}

}  // namespace sf
