#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/combat/fraction_side.h"

namespace sf {

class BaseWeapon;

// The weapon rack of a vehicle: it always fires its first weapon.
class WeaponManager : public Component {
 public:
  std::vector<WeakRef<BaseWeapon>> guns;

  void Shooting(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
                int damagePoints);
};

}  // namespace sf
