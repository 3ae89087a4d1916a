#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace sf {

// The vehicle's stored numbers, kept by the upgrades under "Player_Stats.json".
struct PlayerStats {
  static constexpr const char* SAVE_NAME = "Player_Stats.json";

  float speedPoint = 0;
  int32_t healthPoint = 0;
  int32_t damagePoint = 0;

  // A full health below 1 makes the record damaged, so the tuning's values are used.
  template <class V>
  void Fields(V& v) {
    v("speedPoint", speedPoint, ValueRange{0, 1000, true});
    v("healthPoint", healthPoint, ValueRange{1, INT32_MAX});
    v("damagePoint", damagePoint);
  }
};

}  // namespace sf
