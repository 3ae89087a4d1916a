#include "game/ui/support_button.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/ad_manager.h"
#include "game/support/support_manager.h"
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

void SupportButton::StartOfferCycle() { offerCycle_ = StartRoutine(OfferCycle()); }

Routine SupportButton::OfferCycle() {
  for (;;) {
    co_await RealSeconds(OFFER_CYCLE_SECONDS);
    const ADManager* ads = adManager.Get();
    if (canCallSupport && ads && ads->HasLoadedAd(AdKind::Rewarded)) break;
  }
  ShowOffer(true);
  ringCountdown_ = StartRoutine(RingCountdown());
}

Routine SupportButton::RingCountdown() {
  // The fill is worked out from the frames counted, so that float steps never add a frame.
  const double step = timeStep / 100.0;
  double fill = 1;
  for (int frames = 0; fill > 0;) {
    if (Image* ring = timerIcon.Get()) ring->fillAmount = static_cast<float>(fill);
    co_await NextFrame();
    fill = 1 - ++frames * step;
  }
  if (Image* ring = timerIcon.Get()) ring->fillAmount = 0;
  SetShown(rewardState, false);  // the ring's background stays as it is
  StartOfferCycle();
}

void SupportButton::CallSupport(bool bSuccsess) {
  if (!bSuccsess) return;  // the offer and its ring go on
  ShowOffer(false);
  canCallSupport = false;
  if (supportManager) supportManager->CallSupport();
  StopRoutine(ringCountdown_);
  // A call through the pop-up comes while a cycle waits: the cooldown starts the next one.
  StopRoutine(offerCycle_);
  StopRoutine(cooldown_);
  cooldown_ = StartRoutine(Cooldown());
  if (PopUpManager_) PopUpManager_->RestartCooldown();
}

Routine SupportButton::Cooldown() {
  Log::Info("CooldownToEndSupport");
  co_await RealSeconds(cooldownTimer);
  canCallSupport = true;
  StartOfferCycle();
}

}  // namespace sf
