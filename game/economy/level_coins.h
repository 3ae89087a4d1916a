#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace sf {

// The coin pickups lying on a level's base when it loads, taken from the "Loot" pool.
class LevelCoins : public Component {
 public:
  static constexpr const char* POOL = "Loot";
  void Start() override;
  std::vector<Vec3> positions;  // local to the level
};

}  // namespace sf
