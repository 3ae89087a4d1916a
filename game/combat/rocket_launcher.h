#pragma once
#include "game/combat/base_weapon.h"

namespace sf {

class Projectile;

// A salvo weapon: every rocket flies to the scattered aim point, also while the game is
// paused, and the target-zone marker hides when the last rocket in the air has come down.
class RocketLauncher : public BaseWeapon {
 public:
  // targetPos is ignored: the rockets fly to the point SetTargetForRocket chose.
  void Shoot(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
             int damagePoints) override;
  int ProjectileCount() const { return projectileCount; }

 private:
  // A rocket landed, or a pause took it home.
  void OnProjectileCollided(Projectile& projectile);

  int projectileCount = 0;  // rockets in the air
};

}  // namespace sf
