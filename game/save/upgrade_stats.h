#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace sf {

// The three directions the player's vehicle is upgraded in.
enum class UpgradeType : int32_t { Health = 0, Damage = 1, Speed = 2 };

// How an upgrade is paid for, or that there is nothing left to buy in the tier.
enum class ButtonState : int32_t { Standard = 0, Ads = 1, Max = 2 };

// One direction's stored upgrade progress ("HEALTH_SAVE.json", "DAMAGE_SAVE.json",
// "SPEED_SAVE.json").
struct UpgradeStats {
  int32_t prise = 10;         // price of the next level
  int32_t level = 1;          // level within the current tier
  int32_t maxLevel = 3;       // top level of a tier
  int32_t subLevel = 0;       // 0 below the top level; counts upgrades made at the top
  int32_t pointToTier = 1;    // +1 per upgrade, 1 again after a tier change
  int32_t upgradesCount = 0;  // over all tiers

  // A fresh direction: damage has one level more than the others.
  static UpgradeStats StartValues(UpgradeType type) {
    UpgradeStats stats;
    if (type == UpgradeType::Damage) stats.maxLevel = 4;
    return stats;
  }

  template <class V>
  void Fields(V& v) {
    v("prise", prise, ValueRange{0, INT32_MAX});
    v("level", level, ValueRange{1, INT32_MAX});
    v("maxLevel", maxLevel, ValueRange{1, INT32_MAX});
    v("subLevel", subLevel, ValueRange{0, INT32_MAX});
    v("pointToTier", pointToTier, ValueRange{0, INT32_MAX});
    v("upgradesCount", upgradesCount, ValueRange{0, INT32_MAX});
  }
};

}  // namespace sf
