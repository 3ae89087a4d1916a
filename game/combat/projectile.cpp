/*
 * Takes one shot from launch to impact and back to its pool. SetupProjectile arms the flight and
 * starts MoveToTarget, which moving kinds override and can advance with SweepTo. A sweep or a
 * trigger contact that finds a body of the target side leads to HitTarget, and that, like
 * HitGround, ends in DoSplashDamage. The inFlight flag lets just one impact through per launch. A
 * pause skips the impact and goes straight to ReturnToPool.
 */
#include "game/combat/projectile.h"

#include <algorithm>

#include "engine/graphics/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/live.h"
#include "game/combat/particle_handler.h"
#include "game/core/pause_manager.h"

namespace sf {
namespace {
constexpr int MAX_SWEEP_HITS = 16;    // bodies a segment may pass before it gives up
constexpr float SWEEP_SKIN = 0.001f;  // past a body that is not a target
}  // namespace

void Projectile::Awake() {
  rb = GetComponent<Rigidbody>();
  contactVolume = GetComponent<SphereCollider>();
  trailRenderer = GetComponent<TrailRenderer>();
}

void Projectile::Start() {
  poolService = GetComponentInParent<ObjectPools>(true);
  if (!poolService) poolService = world().FindObjectOfType<ObjectPools>();
  if (PauseManager* pause = PauseManager::Instance()) pause->Register(this);
}

bool Projectile::IsPaused() const {
  const PauseManager* pause = PauseManager::Instance();
  return pause && pause->IsPaused();
}

float Projectile::Speed() const { return projectileData ? projectileData->speed : 0; }

void Projectile::SetupProjectile(Vec3 aimPoint, FractionSide side, const std::string& pool,
                                 int damage) {
  poolName = pool;
  // The last impact hid the body, so a reused projectile has to show it again.
  if (GameObject* body = mesh.Get()) body->SetActive(true);
  _startPosition = transform().position();
  target = aimPoint;
  targetType = side;
  damagePoints = damage;
  _progress = 0;
  // Share of the path covered per second: speed 20 over 40 units gives 0.5, a flight of two
  // seconds.
  _stepScale =
      Speed() / Distance(_startPosition, target);  // infinite at zero distance: lands at once
  if (trailRenderer) {
    trailRenderer->Clear();
    trailRenderer->colorGradient = gradients[side == FractionSide::Friend ? 1 : 0];
  }
  if (rb) rb->SetKinematic(true);
  // Set before the routine starts: a shot that lands within that call would otherwise be ignored
  // by DoSplashDamage.
  inFlight = true;
  StartRoutine(MoveToTarget());
}

Routine Projectile::MoveToTarget() { co_await NextFrame(); }

// Null for a body without a Live and for one of the other side, which is how a shot passes through
// those it is not meant for.
Live* Projectile::TargetSideLive(Collider& collider) const {
  Live* live = Live::OfBody(collider.gameObject());
  return live && live->Side() == targetType ? live : nullptr;
}

void Projectile::OnTriggerEnter(Collider& other) {
  if (!inFlight) return;
  if (Live* enemy = TargetSideLive(other)) HitTarget(*enemy);
}

// Casts the contact sphere along the step, so a fast shot cannot jump over a thin body between two
// frames. False means the impact has already been handed to HitTarget, which normally puts the
// projectile back in its pool, so the caller must not move it any further.
bool Projectile::SweepTo(Vec3 to) {
  Vec3 from = transform().position();
  const Vec3 path = to - from;
  float left = glm::length(path);
  if (left > 0) {
    const Vec3 dir = path / left;
    const float radius = ContactRadius();
    PhysicsWorld& physics = world().Get<PhysicsWorld>();
    for (int i = 0; i < MAX_SWEEP_HITS && left > 0; ++i) {
      const auto hit = physics.SphereCast(from, radius, dir, left, hitMask, QueryTriggers::Ignore);
      if (!hit) break;
      const Vec3 touching = from + dir * hit->distance;
      if (Live* enemy = TargetSideLive(*hit->collider)) {
        // Moved before the hit, because the splash is centred on the projectile's current
        // position.
        transform().SetPosition(touching);
        HitTarget(*enemy);
        return false;
      }
      // Restarts the cast just past the body and shortens the rest by the same amount: with 2
      // units left and a touch at 0.5, 1.499 remain.
      from = touching + dir * SWEEP_SKIN;
      left -= hit->distance + SWEEP_SKIN;
    }
  }
  transform().SetPosition(to);
  return true;
}

float Projectile::ContactRadius() const {
  if (!contactVolume) return 0;
  // The largest axis counts, whatever its sign: radius 0.5 under a scale of (1, -2, 1) sweeps a
  // sphere of radius 1.
  const Vec3 scale = glm::abs(transform().lossyScale());
  return contactVolume->radius() * std::max({scale.x, scale.y, scale.z});
}

void Projectile::HitTarget(Live& enemy) {
  // The direct hit comes on top of the splash: a struck body within range gets two calls, 10 and
  // 10 for a shot of 10 points.
  enemy.GetDamage(damagePoints);
  DoSplashDamage();
}

void Projectile::HitGround() { DoSplashDamage(); }

void Projectile::DoSplashDamage() {
  if (!inFlight) return;  // one impact per flight
  // Cleared before any damage is dealt, so a contact or handler that leads back here during the
  // splash finds the flight over.
  inFlight = false;
  _progress = 0;
  const Vec3 at = transform().position();
  const float range = projectileData ? projectileData->damageRange : 0;
  std::vector<WeakRef<Collider>> touched;
  for (Collider* c : world().Get<PhysicsWorld>().OverlapSphere(at, range)) touched.emplace_back(c);
  // Weak: a death handler may take colliders of the list away.
  for (const auto& ref : touched) {
    Collider* c = ref.Get();
    if (!c) continue;
    Live* live = TargetSideLive(*c);
    if (!live) continue;
    live->GetDamage(damagePoints);
    for (IExplosionPushable* body : c->gameObject().GetComponents<IExplosionPushable>())
      body->PushFromExplosion(transform());
  }
  if (GameObject* body = mesh.Get()) body->SetActive(false);
  if (rb) {
    rb->SetVelocity(Vec3(0));
    rb->SetKinematic(true);
  }
  // The hit sound plays from the effect, which outlives the projectile's return to its pool.
  AudioManager* voice = GetComponent<AudioManager>();
  if (poolService && projectileData)
    if (auto* effect =
            poolService->Take<ParticleHandler>(projectileData->hitParticle, at, Euler(-90, 0, 0)))
      if (auto* effectVoice = effect->GetComponent<AudioManager>()) voice = effectVoice;
  if (voice) voice->PlayEffect(hitSound);
  if (trailRenderer) trailRenderer->Clear();
  OnProjectileCollided.Raise(*this);
  ReturnToPool();
}

void Projectile::ReturnToPool() {
  // Needed for the pause path, which arrives here without passing through DoSplashDamage.
  inFlight = false;
  if (poolService && poolService->HasPool(poolName))
    poolService->Return(poolName, gameObject());
  else
    gameObject().SetActive(false);  // an unknown pool is already logged by the weapon that took it
}

void Projectile::SetPause(bool isPaused) {
  if (!isPaused || !gameObject().activeInHierarchy()) return;
  if (trailRenderer) trailRenderer->Clear();
  // Read before ReturnToPool clears it, so that listeners hear of an abort only for a shot that
  // was still flying.
  const bool wasFlying = inFlight;
  ReturnToPool();
  if (wasFlying) OnFlightAborted.Raise(*this);
}

}  // namespace sf
