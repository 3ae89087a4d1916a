#pragma once
#include "game/ui/pop_up_display.h"

namespace sf {

class SupportButton;

// The support offer: a watched advert calls the squad through the support button.
class SupportPopUp : public PopUpDisplay {
 public:
  WeakRef<SupportButton> supportButton;

  void Awake() override;
  void TryGetReward() override;
  void OnAdFinished(bool bSuccess) override;
};

}  // namespace sf
