#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace sf {

// One gun of the player's body: its tank weapon record and its salvo.
struct PlayerGunData {
  std::string weaponData;  // a record name under tank_weapons/
  int32_t shootCount = 1;  // shots per muzzle in one salvo
  int32_t muzzles = 1;

  template <class V>
  void Fields(V& v) {
    v("weaponData", weaponData);
    v("shootCount", shootCount, ValueRange{1, 20});
    v("muzzles", muzzles, ValueRange{1, 4});
  }
};

// The guns of the player's tank in firing order ("player_guns.json" under the content
// folder): the first is mounted and active, the rest wait among the body's damage parts.
struct PlayerGunsData {
  std::vector<PlayerGunData> weapons;

  template <class V>
  void Fields(V& v) {
    v("weapons", weapons);
  }
};

}  // namespace sf
