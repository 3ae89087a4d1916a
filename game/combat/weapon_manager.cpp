/*
 * Passes a shot on to the first gun of the rack; when that gun is gone or the rack is empty
 * nothing fires, and later guns are not tried.
 */
#include "game/combat/weapon_manager.h"

#include "game/combat/base_weapon.h"

namespace sf {

void WeaponManager::Shooting(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
                             int damagePoints) {
  if (guns.empty()) return;
  if (BaseWeapon* gun = guns.front().Get())
    gun->Shoot(targetType, poolName, targetPos, damagePoints);
}

}  // namespace sf
