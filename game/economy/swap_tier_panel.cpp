#include "game/economy/swap_tier_panel.h"

#include <algorithm>

namespace sf {

void SwapTierPanel::UnlockButton(int32_t tier) {
  if (!IsUnlocked(tier)) unlockedTiers.push_back(tier);
}

bool SwapTierPanel::IsUnlocked(int32_t tier) const {
  return std::find(unlockedTiers.begin(), unlockedTiers.end(), tier) != unlockedTiers.end();
}

}  // namespace sf
