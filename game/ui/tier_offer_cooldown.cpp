/*
 * Passes each tier purchase on the sibling SwapTierPanel to the pop-up manager, whose pointer is
 * tested at the purchase and not in Awake.
 */
#include "game/ui/tier_offer_cooldown.h"

#include "engine/inject/member_table.h"
#include "game/economy/swap_tier_panel.h"
#include "game/ui/pop_up_manager.h"

namespace sf {

void TierOfferCooldown::Members(MemberTable& t) {
  t.Inject("PopUpManager", &TierOfferCooldown::PopUpManager_);
}

void TierOfferCooldown::Awake() {
  SwapTierPanel* offer = GetComponent<SwapTierPanel>();
  if (!offer) return;
  offer->OnTierBought.Subscribe(*this, [this] {
    if (PopUpManager_) PopUpManager_->RestartCooldown();
  });
}

}  // namespace sf
