/*
 * Runs a repeating offer: hide and wait, show the button, empty the ring, start over. OfferCycle
 * and RingCountdown hand over to each other, and each is stopped before it is started again. A
 * click goes through CallAds to an advert whose result reaches SpawnGold, which drops the crate
 * and begins a new cycle. SpawnGoldForce enters at the same point without this button's advert.
 */
#include "game/ui/supply_button.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/ad_manager.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/support/supply_box.h"
#include "game/ui/offer_timing.h"
#include "game/ui/pop_up_manager.h"

namespace sf {

void SupplyButton::Members(MemberTable& t) {
  t.Inject("playerController", &SupplyButton::playerController);
  t.Inject("PopUpManager", &SupplyButton::PopUpManager_);
}

void SupplyButton::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  button = GetComponent<Button>();
}

void SupplyButton::Start() {
  objectPool = world().FindObjectOfType<ObjectPools>();
  upgradePanel = UpgradePanel::Instance();
  coinWallet = CoinWallet::Instance();
  if (Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { CallAds(); });
  StartOfferCycle();
}

int32_t SupplyButton::Reward() const {
  const UpgradePanel* panel = upgradePanel.Get();
  // Widened to 64 bits before doubling: a mean price of 2000000000 gives 4000000000, which the
  // clamp cuts to INT32_MAX. A price of 30 gives 60 and is raised to 100, as is a missing panel's
  // 0.
  const int64_t twice = panel ? 2 * static_cast<int64_t>(panel->GetMiddlePrise()) : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(twice, MIN_REWARD, INT32_MAX));
}

bool SupplyButton::IsShortOfCoins() const {
  const UpgradePanel* panel = upgradePanel.Get();
  const CoinWallet* wallet = coinWallet.Get();
  if (!panel || !wallet) return false;
  // Equality still counts as short: at a mean price of 50, 200 coins pass this check and 204 do
  // not.
  if (panel->GetMiddlePrise() < wallet->Coins() / 4) return false;
  const ADManager* ads = ADManager::Instance();
  return ads && ads->HasLoadedAd(AdKind::Rewarded);
}

void SupplyButton::ShowButton(bool shown) {
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(shown);
}

void SupplyButton::StartOfferCycle() {
  // A drop through the pop-up comes while a cycle waits: only one cycle may run.
  StopRoutine(offerCycle_);
  offerCycle_ = StartRoutine(OfferCycle());
}

void SupplyButton::StartRing() {
  StopRoutine(ringCountdown_);
  ringCountdown_ = StartRoutine(RingCountdown());
}

Routine SupplyButton::OfferCycle() {
  ShowButton(false);
  co_await WaitForOffer(cooldownTimer, [this] { return IsShortOfCoins(); });
  ShowButton(true);
  StartRing();
}

Routine SupplyButton::RingCountdown() {
  co_await EmptyRing(timerIcon, timeStep);
  StartOfferCycle();
}

void SupplyButton::CallAds() {
  // Stopped first: an advert that fails before the request returns restarts the ring, and
  // that ring must run.
  StopRoutine(ringCountdown_);
  // The callback holds a weak reference, so a result that arrives after the button is gone does
  // nothing.
  if (ADManager* ads = ADManager::Instance())
    ads->ShowReward(
        [self = WeakRef<SupplyButton>(this)](bool watched) {
          if (SupplyButton* b = self.Get()) b->SpawnGold(watched);
        },
        ADManager::SUPPLY_BOX);
}

void SupplyButton::SpawnGold(bool bSuccsess) {
  // CallAds stopped the ring, so an unwatched advert must start it again; the button stays shown
  // meanwhile.
  if (!bSuccsess) return StartRing();
  SupplyBox* box = objectPool ? objectPool->Take<SupplyBox>(pool, Vec3(0), kIdentity) : nullptr;
  if (box) {
    if (playerController) box->FallRoutine(playerController->transform().position());
    // Worked out at the drop, so the crate follows the mean price of this moment.
    box->RewardAmount = Reward();
  } else {
    // An empty-handed pool is only logged; the cooldown and the cycle below restart all the same.
    Log::Error("No supply box in pool \"{}\"", pool);
  }
  if (PopUpManager_) PopUpManager_->RestartCooldown();
  // After a drop through the pop-up the ring may still be running; left alone, it would start the
  // new cycle over once empty.
  StopRoutine(ringCountdown_);
  StartOfferCycle();
}

}  // namespace sf
