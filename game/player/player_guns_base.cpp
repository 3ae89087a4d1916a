/*
 * Answers a gun controller's questions before it fires: the turret knows the targets, the player's
 * controller knows the current body, and the first gun's record holds the range. A range check
 * that finds that record also refreshes distanceToTarget on its way through Distance().
 */
#include "game/player/player_guns_base.h"

#include "engine/inject/member_table.h"
#include "game/combat/tank_gun.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/tower_rotater.h"

namespace sf {

void PlayerGunsBase::Members(MemberTable& t) {
  t.Inject("playerController", &PlayerGunsBase::playerController);
}

bool PlayerGunsBase::TurretHasTarget() {
  TowerRotater* turret = towerRotater.Get();
  return turret && turret->IsHasTarget();
}

bool PlayerGunsBase::PlayerAlive() const {
  const PlayerLive* live = playerController ? playerController->GetPlayerLive() : nullptr;
  return live && !live->IsDead();
}

float PlayerGunsBase::Distance() {
  // NearestEnemyPos() gives the origin when there is no target, which could lie within range by
  // chance; infinity fails the test against a finite attackRadius.
  distanceToTarget = TurretHasTarget()
                         ? sf::Distance(transform().position(), towerRotater->NearestEnemyPos())
                         : std::numeric_limits<float>::infinity();
  return distanceToTarget;
}

bool PlayerGunsBase::CheckDistance() {
  const TankGun* gun = FirstGun();
  return gun && gun->WeaponData() && Distance() <= gun->WeaponData()->attackRadius;
}

}  // namespace sf
