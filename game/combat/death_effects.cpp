/*
 * Takes effects from the object pools and places them: blood that returns itself after a delay,
 * and fire or an explosion for wrecks. Each component looks up its pools once, in Awake or Start,
 * and without them its pooled effects are skipped.
 */
#include "game/combat/death_effects.h"

#include "engine/graphics/particle_system.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/combat/particle_handler.h"
#include "game/content/unit_names.h"

namespace sf {
namespace {
// An effect taken at `at` that then hangs below `holder`, so that it stays on the wreck.
void AttachEffect(ObjectPools* pools, const std::string& pool, Vec3 at, Quat rotation,
                  GameObject& holder) {
  auto* effect = pools ? pools->Take<ParticleHandler>(pool, at, rotation) : nullptr;
  if (!effect) return;
  effect->transform().SetParent(nullptr);
  effect->transform().SetParent(&holder.transform());
}
}  // namespace

void BloodSplatter::Awake() { poolService = GetComponentInParent<ObjectPools>(true); }

void BloodSplatter::OnEnable() {
  // Every enable starts a new countdown, so a splatter taken again from the pool gets its full
  // time.
  StartRoutine(ReturnToPool());
  if (ParticleSystem* particle = bloodParticle.Get()) particle->Play();
}

Routine BloodSplatter::ReturnToPool() {
  co_await Seconds(SECONDS);
  if (poolService) poolService->Return(unit_names::BLOOD_SPLATTER, gameObject());
}

void VehicleCrushController::Start() { poolService = world().FindObjectOfType<ObjectPools>(); }

void VehicleCrushController::CrushVehicle() {
  if (GameObject* wreck = body.Get())
    AttachEffect(poolService, unit_names::VEHICLE_DEAD, transform().position(), Euler(-90, 0, 0),
                 *wreck);
}

void DeadFXHandler::Start() { poolService = world().FindObjectOfType<ObjectPools>(); }

void DeadFXHandler::GetDeadFX() {
  const Vec3 at = transform().position();
  // The explosion is left where it was taken, while the fire is attached to this object and moves
  // with it.
  if (poolService) poolService->Take(deadFXPool, at, kIdentity);
  AttachEffect(poolService, fireFX, at, kIdentity, gameObject());
}

}  // namespace sf
