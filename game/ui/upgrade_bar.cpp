/*
 * Shows one upgrade's level and price and sells its next level. Awake finds the parts and hooks
 * the click; Start subscribes to the wallet and panel, then draws the first state. A click pays
 * with coins at once or starts an advert whose result arrives later, and both ways end in
 * TryCallUpgrade. Level and price are read afresh from the panel each time, not cached here.
 */
#include "game/ui/upgrade_bar.h"

#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/upgrade_panel.h"
#include "game/ui/base_upgrade_button.h"
#include "game/ui/base_upgrade_slider.h"
#include "game/ui/pop_up_manager.h"

namespace sf {

void UpgradeBar::Members(MemberTable& t) { t.Inject("PopUpManager", &UpgradeBar::PopUpManager_); }

void UpgradeBar::Awake() {
  upgradeSlider = GetComponentInChildren<BaseUpgradeSlider>(true);
  upgradePanel = GetComponentInParent<UpgradePanel>(true);
  if (BaseUpgradeButton* b = button.Get())
    if (Button* clickable = b->GetButton())
      clickable->onClick.Subscribe(*this, [this] { OnUpgradeButtonClick(); });
}

void UpgradeBar::Start() {
  coinWallet = CoinWallet::Instance();
  if (coinWallet) coinWallet->UpdateCoinsValue.Subscribe(*this, [this] { UpdateButtonState(); });
  if (UpgradePanel* panel = upgradePanel.Get()) {
    panel->WindowOpened.Subscribe(*this, [this] { UpdateButtonState(); });
    panel->OnTierChanged.Subscribe(*this, [this](int tier) { OnTierUpdated(tier); });
  }
  ShowSlider();
  ShowPrise();
  UpdateButtonState();
}

UpgradeStats UpgradeBar::Stats() const {
  const UpgradePanel* panel = upgradePanel.Get();
  // Without a panel the row still shows the type's starting values.
  return panel ? panel->GetStatsForUI(upgradeType) : UpgradeStats::StartValues(upgradeType);
}

int32_t UpgradeBar::Prise() const { return Stats().prise; }

void UpgradeBar::UpdateButtonState() {
  BaseUpgradeButton* b = button.Get();
  if (!b) return;
  const UpgradeStats stats = Stats();
  const int32_t coins = coinWallet ? coinWallet->Coins() : 0;
  // The top level is tested first, so it wins whatever the coins. Below it, 80 coins against a
  // price of 100 give Ads, while exactly 100 give Standard.
  b->ChangeState(stats.level >= stats.maxLevel ? ButtonState::Max
                 : coins < stats.prise         ? ButtonState::Ads
                                               : ButtonState::Standard);
}

void UpgradeBar::OnTierUpdated(int) {
  ShowSlider();
  UpdateButtonState();
}

void UpgradeBar::OnUpgradeButtonClick() {
  BaseUpgradeButton* b = button.Get();
  if (!b) return;
  switch (b->GetButtonState()) {
    case ButtonState::Standard:
      // The button's state dates from its last update, so the coins are compared again before any
      // are taken.
      if (!coinWallet || coinWallet->Coins() < Prise()) return;
      // Payment comes before the upgrade, after which Prise() may return a different price.
      coinWallet->GetCoinFromStorage(Prise());
      TryCallUpgrade();
      break;
    case ButtonState::Ads:
      // The advert may outlast this row, so the callback holds a weak reference and does nothing
      // once the row is gone.
      if (ADManager* ads = ADManager::Instance())
        ads->ShowReward(
            [bar = WeakRef<UpgradeBar>(this)](bool success) {
              if (UpgradeBar* alive = bar.Get()) alive->OnFinishAds(success);
            },
            ADManager::UPGRADE_AD);
      break;
    case ButtonState::Max:
      break;
  }
}

void UpgradeBar::OnFinishAds(bool success) {
  if (!success) return;
  // Two adverts started from the same level both end here: the second finds the top reached.
  const UpgradeStats stats = Stats();
  if (stats.level < stats.maxLevel)
    TryCallUpgrade();
  else
    UpdateButtonState();
  // Any successful advert restarts the cooldown, even one that found the top level reached; a
  // failed one has already returned.
  if (PopUpManager_) PopUpManager_->RestartCooldown();
}

void UpgradeBar::TryCallUpgrade() {
  UpdateButtonState();
  UpgradePanel* panel = upgradePanel.Get();
  if (!panel) return;
  // The slider and price are drawn after this call so that they show the new level. The button's
  // state comes last, after whatever the tier step has changed.
  panel->TryUpgrade(upgradeType);
  ShowSlider();
  ShowPrise();
  panel->UpgradeTier();
  UpdateButtonState();
}

void UpgradeBar::ShowSlider() {
  const UpgradeStats stats = Stats();
  if (BaseUpgradeSlider* s = upgradeSlider.Get())
    s->SetSlider(stats.level, stats.maxLevel, stats.subLevel);
}

void UpgradeBar::ShowPrise() {
  if (BaseUpgradeButton* b = button.Get()) b->SetPriseText(Prise());
}

}  // namespace sf
