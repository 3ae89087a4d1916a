/*
 * Fires a rocket from each muzzle that can get one from the pool and counts those in the air.
 * Landing and being aborted by a pause lead to the same handler, which lowers the count and hides
 * the marker at zero.
 */
#include "game/combat/rocket_launcher.h"

#include "engine/scene/game_object.h"
#include "game/combat/projectile.h"
#include "game/combat/projectile_pool.h"
#include "game/combat/shoot_point.h"

namespace sf {

void RocketLauncher::Shoot(FractionSide targetType, const std::string& poolName, Vec3,
                           int damagePoints) {
  for (const auto& ref : shootPoints) {
    const ShootPoint* muzzle = ref.Get();
    if (!muzzle) continue;
    auto* rocket = TakeProjectile<Projectile>(poolService, poolName, muzzle->transform());
    if (!rocket) continue;
    ++projectileCount;  // before the launch: a rocket aimed at its own muzzle lands inside it
    rocket->OnProjectileCollided.Subscribe(*this,
                                           [this](Projectile& p) { OnProjectileCollided(p); });
    rocket->OnFlightAborted.Subscribe(*this, [this](Projectile& p) { OnProjectileCollided(p); });
    rocket->SetupProjectile(targetPosition, targetType, poolName, damagePoints);
  }
}

void RocketLauncher::OnProjectileCollided(Projectile& projectile) {
  --projectileCount;
  if (projectileCount <= 0)
    if (GameObject* marker = attackCanvas.Get()) marker->SetActive(false);
  // Rockets are pooled and fly again: a subscription left here would lower the count twice for the
  // next landing.
  projectile.OnProjectileCollided.UnsubscribeAll(*this);
  projectile.OnFlightAborted.UnsubscribeAll(*this);
}

}  // namespace sf
