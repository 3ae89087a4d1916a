#pragma once
#include <cstdint>

#include "engine/scene/world.h"

namespace sf {

// A debug zone that adds coins when the player drives in; it works only in cheat runs.
class CheatCoinArea : public Component {
 public:
  static constexpr int32_t ZONE_COINS = 1000;
  void OnTriggerEnter(Collider& other) override;
  // The player's body entered the zone.
  void OnPlayerEnter();
};

}  // namespace sf
