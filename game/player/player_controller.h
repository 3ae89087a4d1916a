#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class PlayerLive;

// The root of the player's vehicle.
class PlayerController : public Component {
 public:
  PlayerLive* GetPlayerLive() const { return playerLive.Get(); }
  void SetPlayerLive(PlayerLive* live);

 private:
  WeakRef<PlayerLive> playerLive;
};

}  // namespace sf
