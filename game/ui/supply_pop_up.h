#pragma once
#include "game/ui/pop_up_display.h"

namespace sf {

class SupplyButton;
class Text;

// The supply offer: it shows the crate's coins, and a watched advert drops the crate
// through the supply button.
class SupplyPopUp : public PopUpDisplay {
 public:
  WeakRef<Text> goldRewardText;
  WeakRef<SupplyButton> supplyButton;

  void Awake() override;
  void ShowPopUp() override;
  void TryGetReward() override;
  void OnAdFinished(bool bSuccess) override;
};

}  // namespace sf
