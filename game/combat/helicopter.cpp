/*
 * Replaces a vehicle's shooting with an aim point scattered round the nearest enemy, and adds the
 * release of the wreck's pieces to its death.
 */
#include "game/combat/helicopter.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/live.h"
#include "game/combat/targets_detector.h"
#include "game/combat/weapon_manager.h"

namespace sf {

void Helicopter::Shoot() {
  if (!triggerArea || !triggerArea->IsHasTarget() || !weaponManager || !live_) return;
  const Vec3 aim =
      triggerArea->NearestEnemyPos() + world().random().InsideUnitSphere() * AIM_SPREAD;
  weaponManager->Shooting(Opposite(live_->Side()), Data().pool, aim, Data().damagePoints);
}

void Helicopter::Die() {
  VehicleUnit::Die();
  // Shapes come on before the bodies stop being kinematic, so no piece starts to fall without one.
  for (Collider* part : parts) part->SetEnabled(true);
  for (Rigidbody* body : rbs) body->SetKinematic(false);
}

}  // namespace sf
