/*
 * Gives the ranged AI a soldier's looks and its ways of dying. An ordinary death turns off the
 * collider and the sight, swaps the material, releases the ragdoll and leaves a routine to remove
 * the body later. Being crushed replaces that wait with blood and immediate deactivation. Blasts
 * act on the ragdoll's central body.
 */
#include "game/combat/stickman_unit.h"

#include "engine/inject/member_table.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/ads/game_statistic.h"
#include "game/combat/death_effects.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/particle_handler.h"
#include "game/combat/ragdoll_controller.h"
#include "game/combat/targets_detector.h"
#include "game/content/unit_names.h"

namespace sf {

void StickmanUnit::Members(MemberTable& t) { t.Handler("Shoot", &StickmanUnit::Shoot); }

void StickmanUnit::Awake() {
  BaseRangeAI::Awake();
  matSwapper = GetComponent<StickmanMatSwapper>();
  capsuleCollider = GetComponent<CapsuleCollider>();
  ragdollController = GetComponentInChildren<RagdollController>(true);
}

void StickmanUnit::OnEnable() {
  if (!matSwapper) matSwapper = GetComponent<StickmanMatSwapper>();
  // A soldier that comes back from its pool would otherwise still wear the dead look.
  if (matSwapper) matSwapper->SetStandardMaterial();
}

void StickmanUnit::OnHealthChanged(int health) {
  if (matSwapper) matSwapper->GetHit();
  BaseRangeAI::OnHealthChanged(health);
}

void StickmanUnit::Die() {
  BaseRangeAI::Die();
  // The upright capsule would otherwise stay in place while the limbs fall.
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
  // The dead look for nothing: their sight leaves the detection grid.
  if (triggerArea) triggerArea->gameObject().SetActive(false);
  if (matSwapper) matSwapper->SetDieMaterial();
  StartRoutine(Disappear());
  if (ragdollController) ragdollController->ActivateRagdoll(true);
  if (GameStatistic* statistic = GameStatistic::Instance())
    statistic->AddToStatistic(DeadType::Stickman);
}

Routine StickmanUnit::Disappear() {
  co_await Seconds(DISAPPEAR_SECONDS);
  // The ragdoll may have come to rest away from the unit's own transform, so the puff starts at
  // the central body when there is one.
  const Rigidbody* centre = ragdollController ? ragdollController->MainRb() : nullptr;
  const Vec3 at = centre ? centre->transform().position() : transform().position();
  if (poolService) poolService->Take<ParticleHandler>(unit_names::DEATH_POOF, at, kIdentity);
  gameObject().SetActive(false);
}

void StickmanUnit::GetSmash() {
  if (live_) live_->SetHealth(0);
  if (poolService)
    poolService->Take<BloodSplatter>(unit_names::BLOOD_SPLATTER, transform().position(), kIdentity);
  gameObject().SetActive(false);
}

void StickmanUnit::PushFromExplosion(sf::Transform& blastCentre) {
  Rigidbody* centre = ragdollController ? ragdollController->MainRb() : nullptr;
  if (!centre) return;
  const Vec3 d = transform().position() - blastCentre.position();
  // Replaces the body's velocity. A soldier 2 m from the blast along x gets (20, 45, 0), and one
  // exactly at its centre goes straight up.
  centre->SetVelocity(Vec3(0, PUSH_UP, 0) + (d == Vec3(0) ? Vec3(0) : PUSH_SPREAD * d));
}

}  // namespace sf
