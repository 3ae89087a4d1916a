#include "game/economy/swap_tier_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/tier_button.h"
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
  ShowOffer();
}

// The upgrade panel may offer a tier before this panel has started.
CoinWallet* SwapTierPanel::Wallet() {
  if (!coinWallet) coinWallet = CoinWallet::Instance();
  return coinWallet.Get();
}

int32_t SwapTierPanel::PriseOf(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(datas.size())
             ? datas[static_cast<size_t>(index)].tierBuyPrise
             : 0;
}

int32_t SwapTierPanel::Prise() const { return PriseOf(tier); }

void SwapTierPanel::UpdateLook() {
  CoinWallet* wallet = Wallet();
  const bool short_ = !wallet || wallet->Coins() < Prise();
  if (GameObject* look = adState.Get()) look->SetActive(short_);
  if (GameObject* look = priseState.Get()) look->SetActive(!short_);
}

// The hint and the offer share their place: the hint only while upgrades can unlock a tier.
void SwapTierPanel::ShowOffer() {
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(Offered());
  if (GameObject* text = hint.Get())
    text->SetActive(!Offered() && unlockedTier < UpgradePanel::TOP_TIER);
}

// Owning a tier includes the ones below it, as the stored record holds only the highest.
void SwapTierPanel::UpdateButtons() {
  for (int32_t index = 1; index < static_cast<int32_t>(tierButtons.size()); ++index) {
    TierButton* b = tierButtons[static_cast<size_t>(index)].Get();
    if (!b) continue;
    if (index <= panelStat.tierIsBought)
      b->SetBought();
    else if (index < unlockedTier)
      b->UnlockButton();
  }
}

void SwapTierPanel::UnlockButton(int32_t number) {
  unlockedTier = std::max(unlockedTier, number);
  tier = number - 1;
  UpdateButtons();
  if (Offered()) {
    if (Text* t = priseText.Get()) t->text = fmt::format("{0}", Prise());
    UpdateLook();
  }
  ShowOffer();
}

void SwapTierPanel::TryUpgradeTier() {
  if (!Offered()) return;
  if (BuyWithCoins(tier + 1) || !ADManager_) return;
  ADManager_->ShowReward(
      [self = WeakRef<SwapTierPanel>(this), index = tier](bool watched) {
        SwapTierPanel* panel = self.Get();
        // A second advert for the same offer may end after the first bought it.
        if (!panel || !watched || panel->panelStat.tierIsBought >= index) return;
        panel->OnBought(index);
      },
      ADManager::UPGRADE_TIER_AD);
}

bool SwapTierPanel::BuyWithCoins(int32_t number) {
  const int32_t index = number - 1;
  if (index <= panelStat.tierIsBought || index >= static_cast<int32_t>(datas.size())) return false;
  CoinWallet* wallet = Wallet();
  const int32_t prise = PriseOf(index);
  if (!wallet || wallet->Coins() < prise) return false;
  wallet->GetCoinFromStorage(prise);
  OnBought(index);
  return true;
}

// The record holds the highest tier bought, so an offer is never sold twice.
void SwapTierPanel::OnBought(int32_t index) {
  if (UpgradePanel* panel = upgradePanel.Get()) panel->ChangeTier(index + 1);
  panelStat.tierIsBought = std::max(panelStat.tierIsBought, index);
  Saver::Save(panelStat, key);
  UpdateButtons();
  ShowOffer();
  OnTierBought.Raise();
}

}  // namespace sf
