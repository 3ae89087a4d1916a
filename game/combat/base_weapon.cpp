/*
 * Fires one pooled projectile from each muzzle found under the weapon. Start has to run before
 * Shoot, because it collects the muzzles and finds the pool. SetTargetForRocket separately stores
 * a scattered ground point.
 */
#include "game/combat/base_weapon.h"

#include "engine/core/random.h"
#include "engine/pool/object_pools.h"
#include "game/combat/projectile.h"
#include "game/combat/projectile_pool.h"
#include "game/combat/shoot_point.h"
#include "game/core/pause_manager.h"

namespace sf {

void BaseWeapon::Start() {
  poolService = world().FindObjectOfType<ObjectPools>();
  pauseManager = PauseManager::Instance();
  // Keeps a repeated Start from listing muzzles twice, which would double the shots.
  shootPoints.clear();
  for (ShootPoint* muzzle : GetComponentsInChildren<ShootPoint>(true))
    shootPoints.emplace_back(muzzle);
}

void BaseWeapon::Shoot(FractionSide targetType, const std::string& poolName, Vec3 targetPos,
                       int damagePoints) {
  for (const auto& ref : shootPoints) {
    if (pauseManager && pauseManager->IsPaused()) return;
    const ShootPoint* muzzle = ref.Get();
    if (!muzzle) continue;
    // A muzzle whose projectile cannot be taken is skipped; the others still fire.
    if (auto* projectile = TakeProjectile<Projectile>(poolService, poolName, muzzle->transform()))
      projectile->SetupProjectile(targetPos, targetType, poolName, damagePoints);
  }
}

void BaseWeapon::SetTargetForRocket(Vec3 target, float radius) {
  // A point of the ball, flattened: the scatter is denser near the middle.
  const Vec3 u = world().random().InsideUnitSphere();
  // With radius 4, a u.x of 0.5 shifts x by 2; height is always 0.
  targetPosition = Vec3(target.x + u.x * radius, 0, target.z + u.z * radius);
}

}  // namespace sf
