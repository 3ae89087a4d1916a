/*
 * Opens on the manager's supply event with the supply button's current reward on its label, and
 * has that button drop the crate after a watched advert.
 */
#include "game/ui/supply_pop_up.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/supply_button.h"

namespace sf {

void SupplyPopUp::Awake() {
  PopUpDisplay::Awake();
  if (PopUpManager_) PopUpManager_->OnSupplyPopUp.Subscribe(*this, [this] { ShowPopUp(); });
}

void SupplyPopUp::ShowPopUp() {
  PopUpDisplay::ShowPopUp();
  const SupplyButton* button = supplyButton.Get();
  if (Text* label = goldRewardText.Get(); label && button)
    label->text = fmt::format("+{}", button->Reward());
}

void SupplyPopUp::TryGetReward() {
  if (ADManager* ads = ADManager_.Get())
    ads->ShowReward(AdFinishedHandler(), ADManager::SUPPLY_BOX);
}

void SupplyPopUp::OnAdFinished(bool bSuccess) {
  PopUpDisplay::OnAdFinished(bSuccess);
  // SpawnGoldForce also restarts the pop-up cooldown and the button's own offer cycle, so neither
  // is done here.
  if (bSuccess)
    if (SupplyButton* button = supplyButton.Get()) button->SpawnGoldForce();
}

}  // namespace sf
