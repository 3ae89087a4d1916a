#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/graphics/gradient.h"
#include "engine/physics/collision_layers.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"
#include "game/combat/fraction_side.h"
#include "game/combat/projectile_data.h"
#include "game/core/i_pause_handler.h"

namespace sf {

class Live;
class ObjectPools;
class Rigidbody;
class SphereCollider;
class TrailRenderer;

// A pooled shot flying to a point frozen at launch. It ends on the first body of its target
// side that it touches or at its aim point, with one hit, a splash of the same damage, a
// pooled hit effect, OnProjectileCollided, and its return to the pool. A pause returns it at
// once, harmless. The base kind never moves.
class Projectile : public Component, public IPauseHandler {
 public:
  std::shared_ptr<const ProjectileData> projectileData;
  WeakRef<GameObject> mesh;           // the visible body
  std::array<Gradient, 2> gradients;  // from the data: [0] at the enemy side, [1] at friends
  SoundSO hitSound;
  uint32_t hitMask = kAllLayers;  // layers whose bodies the flight can touch

  Event<Projectile&> OnProjectileCollided;  // at impact, just before the return to the pool
  Event<Projectile&> OnFlightAborted;       // returned by a pause instead

  // The caller has taken it from the pool `poolName` and placed it at the muzzle.
  void SetupProjectile(Vec3 target, FractionSide targetType, const std::string& poolName,
                       int damagePoints);
  bool IsPaused() const;
  void SetPause(bool isPaused) override;
  void DoSplashDamage();
  virtual void HitTarget(Live& enemy);
  virtual void HitGround();

  bool InFlight() const { return inFlight; }
  FractionSide TargetType() const { return targetType; }
  Vec3 Target() const { return target; }
  int DamagePoints() const { return damagePoints; }
  const std::string& PoolName() const { return poolName; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  virtual Routine MoveToTarget();
  // Moves to `to` unless its contact volume meets a body of the target side on the way:
  // then it stops where they touch, hits it and answers false.
  bool SweepTo(Vec3 to);
  float ContactRadius() const;
  float Speed() const;
  Live* TargetSideLive(Collider& collider) const;
  void ReturnToPool();

  Vec3 _startPosition{0};
  Vec3 target{0};
  float _stepScale = 0;
  float _progress = 0;

 private:
  ObjectPools* poolService = nullptr;
  TrailRenderer* trailRenderer = nullptr;
  Rigidbody* rb = nullptr;
  SphereCollider* contactVolume = nullptr;  // its trigger sphere, swept along each move
  FractionSide targetType = FractionSide::Enemy;
  std::string poolName;
  int damagePoints = 0;
  bool inFlight = false;
};

}  // namespace sf
