#pragma once
#include "engine/core/math.h"
#include "game/combat/unit_state.h"
#include "game/core/i_state.h"

namespace sf {

class EnemyHandler;
class NPC;
class RewardSupportTank;
class StateMachine;
class WeaponManager;

// A state of an NPC's machine; entering it records its label in the machine.
class NPCState : public IState {
 public:
  NPCState(UnitState unitState, NPC& npc, EnemyHandler* enemyHandler, StateMachine& stateMachine)
      : stateMachine(stateMachine), enemyHandler(enemyHandler), npc(npc), unitState(unitState) {}
  void Enter() override;
  void Exit() override {}
  void Update() override {}

 protected:
  StateMachine& stateMachine;
  EnemyHandler* enemyHandler;
  NPC& npc;
  UnitState unitState;
};

// Drives to the enemy group nearest the player until the detector sees a target.
class MoveState : public NPCState {
 public:
  using NPCState::NPCState;
  void Update() override;
};

// Fires at the nearest target every FIRE_INTERVAL seconds, the first shot one interval after
// entering; holds fire while the game is paused.
class AttackState : public NPCState {
 public:
  static constexpr double FIRE_INTERVAL = 2;
  AttackState(UnitState unitState, NPC& npc, EnemyHandler* enemyHandler, StateMachine& stateMachine,
              WeaponManager* weaponManager)
      : NPCState(unitState, npc, enemyHandler, stateMachine), weaponManager(weaponManager) {}
  void Enter() override;
  void Update() override;

 private:
  void Fire();

  WeaponManager* weaponManager;
  double startTime = 0;  // game time of entering, then of the last shot
};

// Sinks towards the landing point, fast at first and slower near the ground, until within
// LANDED_HEIGHT of the player's height at that moment.
class FallingState : public NPCState {
 public:
  static constexpr float LANDED_HEIGHT = 1.25f;
  FallingState(UnitState unitState, NPC& npc, EnemyHandler* enemyHandler,
               StateMachine& stateMachine, Vec3 landingPosition, float fallSpeed)
      : NPCState(unitState, npc, enemyHandler, stateMachine),
        landingPosition(landingPosition),
        fallSpeed(fallSpeed) {}
  void Update() override;

 private:
  Vec3 landingPosition;
  float fallSpeed;  // share of the remaining way per second
};

// Stops the tank and calls its helicopter; the tank then stands still.
class WaitForEvacuation : public NPCState {
 public:
  WaitForEvacuation(UnitState unitState, NPC& npc, EnemyHandler* enemyHandler,
                    StateMachine& stateMachine, RewardSupportTank& supportTank)
      : NPCState(unitState, npc, enemyHandler, stateMachine), supportTank(supportTank) {}
  void Enter() override;

 private:
  RewardSupportTank& supportTank;
};

}  // namespace sf
