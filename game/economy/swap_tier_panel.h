#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace sf {

// The tier panel of the upgrade window: which tiers' buttons are unlocked.
class SwapTierPanel : public Component {
 public:
  // Unlocks the button of tier number `tier` (2 to 5); unlocking it again changes nothing.
  void UnlockButton(int32_t tier);
  bool IsUnlocked(int32_t tier) const;
  const std::vector<int32_t>& UnlockedTiers() const { return unlockedTiers; }

 private:
  std::vector<int32_t> unlockedTiers;
};

}  // namespace sf
