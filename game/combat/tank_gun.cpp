/*
 * Fires one projectile for each accepted call, from a numbered muzzle toward the turret's nearest
 * target. Start must run first: it finds the turret, without which no shot leaves. The firing
 * steps are shared, and the arc gun only overrides the step that takes a projectile from the pool.
 */
#include "game/combat/tank_gun.h"

#include "engine/inject/member_table.h"
#include "game/audio/game_audio_handler.h"
#include "game/combat/ballistic_projectile.h"
#include "game/combat/i_target_source.h"
#include "game/combat/projectile_pool.h"

namespace sf {

void TankGun::Members(MemberTable& t) { t.Inject("audioHandler", &TankGun::audioHandler); }

void TankGun::Start() {
  poolService = world().FindObjectOfType<ObjectPools>();
  towerRotater = GetComponentInParent<ITargetSource>(true);
  OnGunActivated.Raise(*this);
}

Projectile* TankGun::TakeProjectile(const Transform& muzzle) {
  return sf::TakeProjectile<Projectile>(poolService, weaponData->pool, muzzle);
}

Projectile* BallisticTankGun::TakeProjectile(const Transform& muzzle) {
  return sf::TakeProjectile<BallisticProjectile>(poolService, weaponData->pool, muzzle);
}

void TankGun::InstantiateProjectile(int index) {
  if (!weaponData || !towerRotater || !towerRotater->IsHasTarget()) return;
  // The sign is tested before the cast, as -1 would turn into a huge unsigned index. With two
  // muzzles only 0 and 1 pass.
  if (index < 0 || static_cast<size_t>(index) >= shootPoint.size()) return;
  const GameObject* muzzle = shootPoint[static_cast<size_t>(index)].Get();
  if (!muzzle) return;
  Projectile* projectile = TakeProjectile(muzzle->transform());
  if (!projectile) return;
  // The projectile gets the target's position at the moment of the shot, not the target itself.
  projectile->SetupProjectile(towerRotater->NearestEnemyPos(), FractionSide::Enemy,
                              weaponData->pool, weaponData->damagePoints);
  // The sound comes after all the early returns, so a shot that could not be made stays silent.
  if (audioHandler) audioHandler->PlayEffect(shootSound);
}

}  // namespace sf
