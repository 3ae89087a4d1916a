/*
 * Loops between waiting and a timed offer: OfferCycle shows the offer and starts RingCountdown,
 * which ends it and starts the next cycle. CallSupport, reached from this button's advert or
 * through CallSupportForce, breaks the loop, calls the squad and starts Cooldown. When the rest is
 * over, Cooldown sets canCallSupport again and restarts the loop.
 */
#include "game/ui/support_button.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/support/support_manager.h"
#include "game/ui/offer_timing.h"
#include "game/ui/pop_up_manager.h"

namespace sf {
namespace {
void SetShown(const WeakRef<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void SupportButton::Members(MemberTable& t) {
  t.Inject("PopUpManager", &SupportButton::PopUpManager_);
  t.Inject("supportManager", &SupportButton::supportManager);
}

void SupportButton::Awake() {
  button = GetComponent<Button>();
  if (Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { RequestSupportAd(); });
}

void SupportButton::Start() {
  adManager = ADManager::Instance();
  StartOfferCycle();
  ShowOffer(false);
}

// Does not ask whether the offer is showing: outside the rest after a call, a click requests the
// advert at any time.
void SupportButton::RequestSupportAd() {
  if (!canCallSupport) return;  // a squad is out: the button rests
  if (ADManager* ads = adManager.Get())
    ads->ShowReward(
        [self = WeakRef<SupportButton>(this)](bool watched) {
          if (SupportButton* b = self.Get()) b->CallSupport(watched);
        },
        ADManager::SUPPORT_TANKS);
}

void SupportButton::ShowOffer(bool shown) {
  SetShown(rewardState, shown);
  SetShown(timerBG, shown);
}

// Stops no earlier cycle, so callers must see that none is waiting; a second would run beside it
// and the first one's id would be lost.
void SupportButton::StartOfferCycle() { offerCycle_ = StartRoutine(OfferCycle()); }

Routine SupportButton::OfferCycle() {
  co_await WaitForOffer(OFFER_CYCLE_SECONDS, [this] {
    // A missing ad manager counts as no advert loaded.
    const ADManager* ads = adManager.Get();
    return canCallSupport && ads && ads->HasLoadedAd(AdKind::Rewarded);
  });
  ShowOffer(true);
  ringCountdown_ = StartRoutine(RingCountdown());
}

Routine SupportButton::RingCountdown() {
  co_await EmptyRing(timerIcon, timeStep);
  SetShown(rewardState, false);  // the ring's background stays as it is
  StartOfferCycle();
}

void SupportButton::CallSupport(bool bSuccsess) {
  if (!bSuccsess) return;  // the offer and its ring go on
  ShowOffer(false);
  canCallSupport = false;
  if (supportManager) supportManager->CallSupport();
  // Left running, the ring would empty during the rest and start a cycle besides the one Cooldown
  // starts.
  StopRoutine(ringCountdown_);
  // A call through the pop-up comes while a cycle waits: the cooldown starts the next one.
  StopRoutine(offerCycle_);
  // CallSupport does not check canCallSupport, so a forced call can come during the rest; it then
  // begins again at full length.
  StopRoutine(cooldown_);
  cooldown_ = StartRoutine(Cooldown());
  if (PopUpManager_) PopUpManager_->RestartCooldown();
}

Routine SupportButton::Cooldown() {
  Log::Info("CooldownToEndSupport");
  co_await RealSeconds(cooldownTimer);
  // Set before the cycle starts, because the cycle's condition reads it.
  canCallSupport = true;
  StartOfferCycle();
}

}  // namespace sf
