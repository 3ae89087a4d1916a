#pragma once
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"

namespace sf {

class ADManager;
class Button;
class GameObject;
class Image;
class PopUpManager;
class SupportManager;

// The button that calls support tanks for a rewarded advert. Every OFFER_CYCLE_SECONDS of
// real time it shows its offer with a ring that empties frame by frame; after a call it
// rests for `cooldownTimer` seconds of real time.
class SupportButton : public Component {
 public:
  static constexpr double OFFER_CYCLE_SECONDS = 120;

  WeakRef<GameObject> rewardState;  // the offer look, shown while the offer is open
  WeakRef<GameObject> timerBG;
  WeakRef<Image> timerIcon;  // the ring
  SupportManager* supportManager = nullptr;
  PopUpManager* PopUpManager_ = nullptr;
  float cooldownTimer = 60;  // real seconds after a call
  float timeStep = 0.05f;    // the ring loses timeStep / 100 of its fill per frame

  bool CanCallSupport() const { return canCallSupport; }
  // The support advert's result: a watched one calls the squad.
  void CallSupport(bool bSuccsess);
  void CallSupportForce() { CallSupport(true); }

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void RequestSupportAd();
  void StartOfferCycle();
  void ShowOffer(bool shown);
  Routine OfferCycle();
  Routine RingCountdown();
  Routine Cooldown();

  WeakRef<ADManager> adManager;
  WeakRef<Button> button;
  bool canCallSupport = true;
  RecordId offerCycle_ = 0, ringCountdown_ = 0, cooldown_ = 0;
};

}  // namespace sf
