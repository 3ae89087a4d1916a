#pragma once
#include "game/combat/live.h"

namespace sf {

class PlayerController;

// The health of the player's current body; it tells its controller that it is the one.
class PlayerLive : public Live {
 public:
  PlayerController* Controller() const { return playerController; }
  void Awake() override;

 private:
  PlayerController* playerController = nullptr;
};

}  // namespace sf
