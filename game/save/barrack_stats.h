#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace sf {

// The stored statistics of one barrack: its level, slots, models, the price of its next
// upgrade with what is already paid toward it, and the numbers of the units it produces.
struct BarrackStats {
  // Upgrades hold the unit numbers here, so that a stored record always reads back.
  static constexpr float MAX_HEALTH = 2e9f;
  static constexpr float MAX_SPEED = 1000;
  static constexpr float MAX_RANGE = 1e9f;

  int32_t maxLevel = 0;  // stored only
  int32_t level = 1;
  int32_t subLevel = 0;  // stored only
  int32_t unitPosCount = 1;
  int32_t barrackLevel = 0;  // building model shown
  int32_t meshLevel = 0;     // unit model
  int32_t wastedMoney = 0;   // paid toward `prise`
  int32_t prise = 0;         // full price of the next upgrade
  float health = 0;
  float speed = 0;
  float range = 0;  // stored and raised; no unit reads it

  int32_t PriseLeft() const { return prise - wastedMoney; }

  template <class V>
  void Fields(V& v) {
    constexpr double MAX = INT32_MAX;
    v("maxLevel", maxLevel);
    v("level", level, ValueRange{1, MAX});
    v("subLevel", subLevel);
    v("unitPosCount", unitPosCount, ValueRange{0, MAX});
    v("barrackLevel", barrackLevel, ValueRange{0, MAX});
    v("meshLevel", meshLevel, ValueRange{0, MAX});
    v("wastedMoney", wastedMoney, ValueRange{0, MAX});
    v("prise", prise, ValueRange{0, MAX});
    v("health", health, ValueRange{0, MAX_HEALTH});
    v("speed", speed, ValueRange{0, MAX_SPEED});
    v("range", range, ValueRange{0, MAX_RANGE});
  }
};

}  // namespace sf
