/*
 * Opens on the manager's support event, requests the support advert and passes a watched one on to
 * the support button.
 */
#include "game/ui/support_pop_up.h"

#include "game/ads/ad_manager.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/support_button.h"

namespace sf {

void SupportPopUp::Awake() {
  PopUpDisplay::Awake();
  if (PopUpManager_) PopUpManager_->OnSupportPopUp.Subscribe(*this, [this] { ShowPopUp(); });
}

void SupportPopUp::TryGetReward() {
  if (ADManager* ads = ADManager_.Get())
    ads->ShowReward(AdFinishedHandler(), ADManager::SUPPORT_TANKS);
}

void SupportPopUp::OnAdFinished(bool bSuccess) {
  PopUpDisplay::OnAdFinished(bSuccess);
  // CallSupportForce also ends the button's own offer and restarts the pop-up cooldown.
  if (bSuccess)
    if (SupportButton* button = supportButton.Get()) button->CallSupportForce();
}

}  // namespace sf
