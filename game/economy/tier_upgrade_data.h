#pragma once
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "game/save/upgrade_stats.h"

namespace sf {

// One army tier's record ("tiers/tier_N.json" under the content folder).
struct TierUpgradeData {
  int32_t tier = 1;          // the tier's number, 1 to 5
  int32_t tierBuyPrise = 0;  // coins
  int32_t damageMaxLevel = 4, speedMaxLevel = 3, hpMaxLevel = 3;
  std::string tierFileName;   // unique; names the tier button's save file
  int32_t upgradeAmount = 0;  // kept for the record

  int GetMaxLevel(UpgradeType upgradeType) const {
    switch (upgradeType) {
      case UpgradeType::Health:
        return hpMaxLevel;
      case UpgradeType::Damage:
        return damageMaxLevel;
      case UpgradeType::Speed:
        return speedMaxLevel;
    }
    Log::Warning("[TierUpgradeData] DONT SET UPGRADE TYPE !");
    return 0;
  }
  int GetSpeedMaxLevel() const { return speedMaxLevel; }

  template <class V>
  void Fields(V& v) {
    constexpr double MAX = INT32_MAX;
    v("tier", tier, ValueRange{1, 5});
    v("tierBuyPrise", tierBuyPrise, ValueRange{0, MAX});
    v("damageMaxLevel", damageMaxLevel, ValueRange{1, 100});
    v("speedMaxLevel", speedMaxLevel, ValueRange{1, 100});
    v("hpMaxLevel", hpMaxLevel, ValueRange{1, 100});
    v("tierFileName", tierFileName);
    v("upgradeAmount", upgradeAmount);
  }
};

}  // namespace sf
