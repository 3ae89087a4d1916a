#pragma once
#include <cstdint>

#include "engine/routine/task.h"
#include "game/combat/npc.h"

namespace sf {

class DeadFXHandler;
class EnemyHandler;
class SupportManager;
class VehicleMatSwapper;
class WeaponManager;

// A support tank: it falls under its parachute, fights, and after returnCooldownTime (or
// when destroyed) waits for a transport helicopter to lift it away.
class RewardSupportTank : public NPC {
 public:
  static constexpr float FALL_SPEED = 2.5f;

  int32_t returnCooldownTime = 0;  // milliseconds of real time from creation to evacuation
  WeakRef<GameObject> parachut;    // set in the template: shown during the fall
  WeakRef<GameObject> fx;          // set in the template: shown from landing on
  SupportManager* supportManager = nullptr;
  EnemyHandler* enemyHandler = nullptr;

  bool IsEvacuating() const { return evacuating; }
  // Stops where it stands and calls its helicopter.
  void Evacuating();
  void EnableFX() override;

  void Awake() override;
  void Members(MemberTable& t) override;

 protected:
  void InitBehaviours() override;
  void OnDead(IAlive& alive) override;

 private:
  // Counts real time, so a pause does not hold it back.
  Task<void> ReturnTimer();

  VehicleMatSwapper* materialSwapper = nullptr;
  DeadFXHandler* fXHandler = nullptr;
  WeaponManager* weapon = nullptr;
  bool evacuating = false;
};

}  // namespace sf
