#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/combat/combat_interfaces.h"

namespace sf {

class ObjectPools;
class PauseManager;
class ShootPoint;

// A unit's weapon: one projectile from each muzzle per shot, all at the same point, none
// while the game is paused.
class BaseWeapon : public Component, public IWeapon {
 public:
  void Shoot(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
             int damagePoints) override;
  // The next rocket's aim point: a random point within `radius` of the target on the ground.
  void SetTargetForRocket(Vec3 target, float radius);
  void SetAttackZone(GameObject* canvas) { attackCanvas = canvas; }
  Vec3 TargetPosition() const { return targetPosition; }
  size_t MuzzleCount() const { return shootPoints.size(); }

  void Start() override;

 protected:
  std::vector<WeakRef<ShootPoint>>
      shootPoints;  // every muzzle below the weapon, in hierarchy order
  ObjectPools* poolService = nullptr;
  PauseManager* pauseManager = nullptr;
  WeakRef<GameObject> attackCanvas;  // the rocket target-zone marker, when one was handed over
  Vec3 targetPosition{0};
};

}  // namespace sf
