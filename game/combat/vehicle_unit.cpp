/*
 * Adds a vehicle's body, weapon rack and materials to the ranged unit it derives from. Awake
 * collects the components, and the later steps skip those that are absent. Damage shows the hit
 * look before the base class handles it, shots go through the rack, and Die switches the parts off
 * one by one while the object itself stays in place.
 */
#include "game/combat/vehicle_unit.h"

#include "engine/inject/member_table.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "game/ads/game_statistic.h"
#include "game/audio/audio_manager.h"
#include "game/combat/death_effects.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/targets_detector.h"
#include "game/combat/weapon_manager.h"

namespace sf {

// Makes Shoot reachable by its name through the member table.
void VehicleUnit::Members(MemberTable& t) { t.Handler("Shoot", &VehicleUnit::Shoot); }

void VehicleUnit::Awake() {
  BaseRangeAI::Awake();
  rb = GetComponent<Rigidbody>();
  boxCollider = GetComponent<BoxCollider>();
  weaponManager = GetComponent<WeaponManager>();
  matSwapper = GetComponent<VehicleMatSwapper>();
  crushController = GetComponent<VehicleCrushController>();
}

void VehicleUnit::OnEnable() {
  if (!matSwapper) matSwapper = GetComponent<VehicleMatSwapper>();
  // Undoes the die material when a killed vehicle is enabled again.
  if (matSwapper) matSwapper->SetStandardMaterial();
}

void VehicleUnit::OnHealthChanged(int health) {
  // The hit look comes first, so that if the base class answers this health with Die, the die
  // material is set last and stays.
  if (matSwapper) matSwapper->GetHit();
  BaseRangeAI::OnHealthChanged(health);
}

void VehicleUnit::Shoot() {
  if (!triggerArea || !triggerArea->IsHasTarget() || !weaponManager || !live_) return;
  // The rack is told the side to be hit, which is the opposite of the vehicle's own.
  weaponManager->Shooting(Opposite(live_->Side()), Data().pool, triggerArea->NearestEnemyPos(),
                          Data().damagePoints);
  if (audioManager) audioManager->PlayEffect(shootSound);
}

void VehicleUnit::Die() {
  BaseRangeAI::Die();
  // Made kinematic before its box goes off, as a body still moved by physics would fall through
  // the ground without a collider.
  if (rb) rb->SetKinematic(true);
  if (boxCollider) boxCollider->SetEnabled(false);
  // The dead look for nothing: their sight leaves the detection grid.
  if (triggerArea) triggerArea->gameObject().SetActive(false);
  if (matSwapper) matSwapper->SetDieMaterial();
  if (crushController) crushController->CrushVehicle();
  if (agent) agent->SetEnabled(false);
  if (GameStatistic* statistic = GameStatistic::Instance())
    statistic->AddToStatistic(DeadType::Vehicle);
}

}  // namespace sf
