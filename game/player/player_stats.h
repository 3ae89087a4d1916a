#pragma once
#include <cstdint>
#include <optional>

namespace sf {

// The vehicle's stored numbers, kept by the upgrades under "Player_Stats.json".
struct PlayerStats {
  static constexpr const char* SAVE_NAME = "Player_Stats.json";

  float speedPoint = 0;
  int32_t healthPoint = 0;
  int32_t damagePoint = 0;

  // The saved record; a full health of zero or below is damaged data, set aside like any
  // damaged file, so that the tuning's values are used.
  static std::optional<PlayerStats> LoadSaved();

  template <class V>
  void Fields(V& v) {
    v("speedPoint", speedPoint);
    v("healthPoint", healthPoint);
    v("damagePoint", damagePoint);
  }
};

}  // namespace sf
