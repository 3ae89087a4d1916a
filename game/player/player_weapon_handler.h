#pragma once
#include <vector>

#include "game/core/i_pause_handler.h"
#include "game/player/player_guns_base.h"

namespace sf {

class PauseManager;
class PlayerWeapon;

// The body's gun rhythm: its active guns take turns in array order, at most one salvo every
// half second of real time, whenever the turret has a target within the first gun's range,
// the player lives and the game is not paused. An inactive gun costs its turn one frame.
class PlayerWeaponHandler : public PlayerGunsBase, public IPauseHandler {
 public:
  std::vector<WeakRef<PlayerWeapon>> weapons;  // in firing order; set in the template
  PauseManager* pauseManager = nullptr;        // filled by the wiring
  bool isPaused = false;

  void SetPause(bool paused) override { isPaused = paused; }

  void OnEnable() override;
  void Start() override;
  void Members(MemberTable& t) override;

 protected:
  const TankGun* FirstGun() const override;

 private:
  Routine FiringLoop();
};

}  // namespace sf
