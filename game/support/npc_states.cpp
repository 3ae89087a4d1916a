/*
 * Runs an NPC's behaviour as states that switch one another through the shared state machine.
 * Falling gives way to moving on landing; moving and attacking then alternate as the detector
 * gains or loses its target. The evacuation state makes no change of its own, so once entered it
 * stays until something outside it acts.
 */
#include "game/support/npc_states.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/combat/base_entity.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/combat/live.h"
#include "game/combat/npc.h"
#include "game/combat/targets_detector.h"
#include "game/combat/weapon_manager.h"
#include "game/core/extentions.h"
#include "game/support/reward_support_tank.h"

namespace sf {

void NPCState::Enter() { stateMachine.ChangeUnitState(unitState); }

void MoveState::Update() {
  if (npc.IsPaused()) return;
  NavAgent* agent = npc.Agent();
  BaseEntity* player = npc.Player();
  if (agent && player && enemyHandler && !enemyHandler->Groups().empty()) {
    // The group is chosen by its distance to the player, not to this NPC. If none is found, the
    // agent's goal is its own position.
    const Transform* group =
        Extentions::NearestTransformPosition(enemyHandler->Groups(), player->transform());
    agent->SetDestination(group ? group->position() : npc.transform().position());
    // Needed on the way back from AttackState, because the agent is stopped just before that state
    // is entered.
    agent->isStopped = false;
  }
  TargetsDetector* detector = npc.GetTargetsDetector();
  if (!detector || !detector->IsHasTarget()) return;
  npc.StopAgent();
  stateMachine.ChangeState<AttackState>();
}

void AttackState::Enter() {
  NPCState::Enter();
  startTime = npc.time().time();
}

void AttackState::Update() {
  if (npc.IsPaused()) return;
  const double now = npc.time().time();
  // After a shot at 10.0 s the next one comes in the first frame past 12.0 s. The interval then
  // counts from that frame, so a late shot delays those after it.
  if (now > startTime + FIRE_INTERVAL) {
    Fire();
    startTime = now;
  }
  TargetsDetector* detector = npc.GetTargetsDetector();
  if (!detector || !detector->IsHasTarget()) stateMachine.ChangeState<MoveState>();
}

void AttackState::Fire() {
  TargetsDetector* detector = npc.GetTargetsDetector();
  const Live* own = npc.GetLive();
  if (!weaponManager || !detector || !own) return;
  weaponManager->Shooting(Opposite(own->Side()), npc.Data().pool, detector->NearestEnemyPos(),
                          npc.Data().damagePoints);
  if (AudioManager* audio = npc.GetAudioManager()) audio->PlayEffect(npc.shootSound);
}

void FallingState::Update() {
  Transform& body = npc.transform();
  BaseEntity* player = npc.Player();
  const float ground = player ? player->transform().position().y : landingPosition.y;
  // Only height counts here: with the player at height 0, the NPC has landed once it is at 1.25 or
  // lower.
  if (std::abs(body.position().y - ground) <= LANDED_HEIGHT) {
    // The agent must be on before the change of state, since MoveState steers through it.
    if (NavAgent* agent = npc.Agent()) agent->SetEnabled(true);
    npc.EnableFX();
    stateMachine.ChangeState<MoveState>();
    return;
  }
  // Each step covers a share of what is left: at 2.5 per second and a frame of 0.02 s that is 5%,
  // so 2.5 m of the first 50 m. The steps keep shrinking, which is why landing is tested with a
  // tolerance.
  body.SetPosition(Lerp(body.position(), landingPosition, npc.time().deltaTime() * fallSpeed));
}

void WaitForEvacuation::Enter() {
  NPCState::Enter();
  supportTank.Evacuating();
}

}  // namespace sf
