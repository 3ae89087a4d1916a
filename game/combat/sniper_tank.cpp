#include "game/combat/sniper_tank.h"

#include "engine/graphics/line_renderer.h"
#include "engine/scene/game_object.h"
#include "game/combat/live.h"
#include "game/combat/shoot_point.h"
#include "game/combat/targets_detector.h"
#include "game/combat/weapon_manager.h"

namespace sf {

void SniperTank::Idle() {
  BaseBotAI::Idle();
  if (!triggerArea || !triggerArea->IsHasTarget()) return;
  ChangeState(CharacterStates::AimOnTarget);
  aimCoroutine = StartRoutine(Aim());
}

// The aim follows the nearest target until aimTime is over; the point then stays frozen
// through the freeze, so a target that moves in that time is missed.
Routine SniperTank::Aim() {
  const double start = time().time();
  const float aimTime = Data().aimTime;
  SetLaser(true);
  for (;;) {
    if (!IsAlive()) {
      SetLaser(false);
      co_return;
    }
    if (!triggerArea || !triggerArea->IsHasTarget()) {
      ChangeState(CharacterStates::Idle);
      SetLaser(false);
      co_return;
    }
    RotateToTarget();
    targetPos = triggerArea->NearestEnemyPos();
    if (LineRenderer* laser = lineRenderer.Get()) {
      const ShootPoint* from = shootPoint.Get();
      laser->SetPositions(
          {from ? from->transform().position() : transform().position(), targetPos});
    }
    if (time().time() - start >= aimTime) break;
    co_await NextFrame();
  }
  co_await Seconds(Data().freezeTime);
  Shoot();
  // The laser stays on the frozen point until the next aim moves or hides it.
  ChangeState(CharacterStates::Cooldown);
  Cooldown();
}

void SniperTank::Shoot() {
  if (weaponManager && live_)
    weaponManager->Shooting(Opposite(live_->Side()), Data().pool, targetPos, Data().damagePoints);
}

void SniperTank::Cooldown() { StartRoutine(Reload()); }

Routine SniperTank::Reload() {
  co_await Seconds(Data().cooldownTime);
  ChangeState(CharacterStates::Idle);
}

void SniperTank::Die() {
  VehicleUnit::Die();
  CheckToStopAimRoutine();
}

// A sniper killed while it aims or holds its aim never fires.
void SniperTank::CheckToStopAimRoutine() {
  if (IsAlive()) return;
  StopRoutine(aimCoroutine);
  SetLaser(false);
}

void SniperTank::SetLaser(bool shown) {
  if (LineRenderer* laser = lineRenderer.Get()) laser->SetEnabled(shown);
}

bool SniperTank::IsLaserShown() const {
  const LineRenderer* laser = lineRenderer.Get();
  return laser && laser->isActiveAndEnabled();
}

}  // namespace sf
