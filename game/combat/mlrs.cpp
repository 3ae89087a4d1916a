/*
 * Runs the firing cycle of a rocket vehicle. GetEnemyPosition, registered as a handler by name,
 * stores the aim point and places the marker, and Shoot aims round that stored point even if the
 * target has moved since. A further GetEnemyPosition finds the lock taken and starts Reload, which
 * frees it after the wait.
 */
#include "game/combat/mlrs.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/combat/base_weapon.h"
#include "game/combat/targets_detector.h"

namespace sf {
namespace {
constexpr float MARKER_HEIGHT = 0.5f;
constexpr float AREA_RADIUS = 10;  // the disc's radius at scale 1
}  // namespace

void MLRS::Members(MemberTable& t) {
  VehicleUnit::Members(t);
  t.Handler("GetEnemyPosition", &MLRS::GetEnemyPosition);
}

void MLRS::GetEnemyPosition() {
  if (!triggerArea || !triggerArea->IsHasTarget() || isHasTarget) {
    Cooldown();
    return;
  }
  Log::Info("Change Pos ");
  isHasTarget = true;
  lastEnemyPosition = triggerArea->NearestEnemyPos();
  GameObject* canvas = attackCanvas.Get();
  // The aim point is already stored, so the lock holds without a marker and just the display is
  // skipped.
  if (!canvas) return;
  canvas->SetActive(true);
  canvas->transform().SetParent(nullptr);
  canvas->transform().SetPosition({lastEnemyPosition.x, MARKER_HEIGHT, lastEnemyPosition.z});
  if (GameObject* area = attackArea.Get())
    area->transform().SetLocalScale(Vec3(Data().offsetRadius / AREA_RADIUS));
  if (weapon) weapon->SetAttackZone(canvas);
}

void MLRS::Shoot() {
  if (weapon) weapon->SetTargetForRocket(lastEnemyPosition, Data().offsetRadius);
  VehicleUnit::Shoot();
}

// One reload at a time: the attack clip's last frame may call again while it fades out.
void MLRS::Cooldown() {
  if (currentState == CharacterStates::Cooldown) return;
  StartRoutine(Reload());
}

Routine MLRS::Reload() {
  ChangeState(CharacterStates::Cooldown);
  SetAnimation(IdleAnim);
  co_await Seconds(Data().cooldownTime);
  // Released before the state is chosen, so the next attack can lock a fresh point.
  isHasTarget = false;
  ChangeState(triggerArea && triggerArea->IsHasTarget() ? CharacterStates::Attack
                                                        : CharacterStates::Idle);
}

}  // namespace sf
