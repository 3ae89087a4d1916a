#pragma once
#include "engine/scene/world.h"

namespace sf {

class PopUpManager;

// Beside the tier offer (SwapTierPanel): restarts the offer scheduler's cooldown whenever a
// tier is bought, for coins or an advert. The offer sits below the interface and cannot reach the
// scheduler itself.
class TierOfferCooldown : public Component {
 public:
  PopUpManager* PopUpManager_ = nullptr;  // filled by the wiring

  void Awake() override;
  void Members(MemberTable& t) override;
};

}  // namespace sf
