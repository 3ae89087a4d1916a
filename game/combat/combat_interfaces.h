#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "game/combat/fraction_side.h"
#include "game/core/i_state.h"

namespace sf {

// Not implemented by any class yet; kept so that combat code shares one vocabulary.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual FractionSide Side() const = 0;
  virtual sf::Transform& Target() = 0;
  virtual void GetDamage(int damagePoints) = 0;
};

// Fires at targetPos, hurting objects of side targetType, with projectiles from the pool
// named poolName that each carry damagePoints.
class IWeapon {
 public:
  virtual ~IWeapon() = default;
  virtual void Shoot(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
                     int damagePoints) = 0;
};

// A body that a blast throws about (a soldier, whose ragdoll flies).
class IExplosionPushable {
 public:
  virtual ~IExplosionPushable() = default;
  virtual void PushFromExplosion(sf::Transform& blastCentre) = 0;
};

// Markers of unit states.
class IAttackable : public IState {};
class IMoveable : public IState {};
class IStayable : public IState {};

}  // namespace sf
