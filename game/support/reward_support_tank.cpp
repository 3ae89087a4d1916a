/*
 * Sets up a support tank's states and ends its service. The tank starts in FallingState, and
 * either the timer or its death moves it to WaitForEvacuation. Entering that state calls back into
 * Evacuating, which marks the tank, halts it and sends for the helicopter.
 */
#include "game/support/reward_support_tank.h"

#include "engine/inject/member_table.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "game/combat/death_effects.h"
#include "game/combat/enemy_handler.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/weapon_manager.h"
#include "game/support/npc_states.h"
#include "game/support/support_manager.h"

namespace sf {

void RewardSupportTank::Members(MemberTable& t) {
  NPC::Members(t);
  t.Inject("supportManager", &RewardSupportTank::supportManager);
  t.Inject("enemyHandler", &RewardSupportTank::enemyHandler);
}

void RewardSupportTank::Awake() {
  // These are fetched before the base Awake runs. InitBehaviours copies the weapon pointer into
  // AttackState, so it has to be set by then.
  materialSwapper = GetComponent<VehicleMatSwapper>();
  fXHandler = GetComponent<DeadFXHandler>();
  weapon = GetComponent<WeaponManager>();
  NPC::Awake();
}

void RewardSupportTank::InitBehaviours() {
  if (!stateMachine) return;
  StateMachine& m = *stateMachine;
  AddState(std::make_shared<WaitForEvacuation>(UnitState::WaitForEvacuation, *this, enemyHandler, m,
                                               *this));
  AddState(std::make_shared<AttackState>(UnitState::Attack, *this, enemyHandler, m, weapon));
  AddState(std::make_shared<MoveState>(UnitState::Move, *this, enemyHandler, m));
  // The landing point is fixed once, here: a player who moves off during the fall does not draw
  // the tank along.
  const Vec3 landing =
      supportManager ? supportManager->GetLandingPos(transform()) : transform().position();
  AddState(std::make_shared<FallingState>(UnitState::Falling, *this, enemyHandler, m, landing,
                                          FALL_SPEED));
  m.InitializeStates(states);
  m.EnterStartState<FallingState>();
  StartTask(ReturnTimer());
}

Task<void> RewardSupportTank::ReturnTimer() {
  co_await Delay(returnCooldownTime);
  // The tank may have died during the delay. OnDead has then seen to the evacuation already, and
  // entering the state again would call a second helicopter.
  if (live && !live->IsDead() && stateMachine) stateMachine->ChangeState<WaitForEvacuation>();
}

void RewardSupportTank::Evacuating() {
  // OnDead reads this flag: a tank destroyed while it waits keeps its state and does not send for
  // another helicopter.
  evacuating = true;
  StopAgent();
  // From here on the helicopter moves the tank through its transform, so the agent is switched
  // off.
  if (agent) agent->SetEnabled(false);
  if (supportManager)
    supportManager->CallTransportHelicopter(transform().position(), *this, transform().rotation());
}

void RewardSupportTank::EnableFX() {
  if (GameObject* effects = fx.Get()) effects->SetActive(true);
  if (GameObject* canopy = parachut.Get()) canopy->SetActive(false);
}

void RewardSupportTank::OnDead(IAlive& alive) {
  if (!evacuating && stateMachine) stateMachine->ChangeState<WaitForEvacuation>();
  if (materialSwapper) materialSwapper->SetDieMaterial();
  if (fXHandler) fXHandler->GetDeadFX();
  NPC::OnDead(alive);
}

}  // namespace sf
