#pragma once
#include <cstdint>

#include "game/combat/tank_gun.h"

namespace sf {

// A gun of the player's body that fires salvos: shootCount shots from each muzzle in turn,
// each shot followed by the gun's cooldown in whole seconds of real time. A salvo skips the
// shots that find the turret without a target, and once started it pays no heed to pause
// or to the player's death.
class PlayerWeapon : public TankGun {
 public:
  int32_t shootCount = 1;  // shots per muzzle in one salvo

  // Starts a salvo and returns at once.
  void Shoot();
  // One shot from muzzle `index`; completes after the cooldown.
  Task<> TryGetProjectile(int index);

 private:
  Routine Salvo();
};

}  // namespace sf
