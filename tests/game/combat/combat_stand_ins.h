/*
 * Builds what the combat tests share: a body with health that can be hit, a source of barrack
 * statistics, and a scene whose pools hand out projectiles and a hit effect. CombatScene registers
 * its templates first and then adds pools that refer to them by name. Launch takes a projectile
 * from a pool and sends it off. Every projectile is given the scene's one data object, so a test
 * tunes flight and damage there.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/world.h"
#include "game/combat/automat_projectile.h"
#include "game/combat/ballistic_projectile.h"
#include "game/combat/barrack_stats_source.h"
#include "game/combat/live.h"
#include "game/combat/npc_data.h"
#include "game/combat/particle_handler.h"
#include "game/core/pause_manager.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {

// A body that can be shot: health and an upright hit volume on one object.
inline Live& StandInBody(World& world, const std::string& name, FractionSide side, Vec3 at,
                         int health = 10) {
  GameObject& go = world.CreateObject(name);
  go.transform().SetPosition(at);
  go.AddComponent<CharacterController>().SetRadius(0.4f);
  Live& live = go.AddComponent<Live>();
  live.fractionSide = side;
  live.SetHealth(health);
  return live;
}

// A barrack whose statistics the test sets, or seeds from a unit's data as a new one does.
struct StandInBarrack : BarrackStatsSource {
  void Set(float health, float speed) {
    // Both numbers are written before the event is raised, so a listener never sees a new health
    // beside an old speed.
    barrackStats.health = health;
    barrackStats.speed = speed;
    OnStatsChanged.Raise();
  }
  void SeedFrom(const NPCData& unit) { Set(unit.healthPoints, unit.movementSpeed); }
};

// A scene with a pause manager and pools of test projectiles ("Shot" straight, "Shell" arc)
// and of a short hit effect ("Hit").
struct CombatScene {
  // The default member values, data among them, are set before this body runs, so a template can
  // use them as soon as a pool builds from it.
  explicit CombatScene(WorldOptions options = {}) : h(options) {
    World& w = h.world();
    w.templates().Register("Shot",
                           [this](GameObject& go) { BuildProjectile<AutomatProjectile>(go); });
    w.templates().Register("Shell",
                           [this](GameObject& go) { BuildProjectile<BallisticProjectile>(go); });
    w.templates().Register("Hit", [](GameObject& go) {
      auto& particles = go.AddComponent<ParticleSystem>();
      particles.duration = 0.2f;
      particles.startLifetime = {0.2f, 0.2f};
      go.AddComponent<ParticleHandler>().poolName = "Hit";
    });
    pause = &w.CreateObject("PauseManager").AddComponent<PauseManager>();
    pools = &w.CreateObject("Pools").AddComponent<ObjectPools>();
    // Each pool has the same name as its template, which is why the name is passed twice.
    for (const char* name : {"Shot", "Shell", "Hit"}) pools->AddPool(name, name, 2);
  }

  template <class P>
  void BuildProjectile(GameObject& go) {
    go.AddComponent<Rigidbody>().SetKinematic(true);
    auto& volume = go.AddComponent<SphereCollider>();
    volume.SetRadius(0.1f);
    volume.SetTrigger(true);
    auto& p = go.AddComponent<P>();
    // The data is shared, so writing data->speed just before a launch also reaches projectiles
    // built earlier.
    p.projectileData = data;
    p.mesh = &go.world().CreateObject("Mesh", &go.transform());
  }

  template <class P = AutomatProjectile>
  P& Launch(const std::string& pool, Vec3 from, Vec3 to, FractionSide side = FractionSide::Enemy,
            int damage = 10) {
    // `side` is the side the shot hurts, not the one that fired it: with the default, Enemy bodies
    // lose health and Friend bodies do not.
    P* p = pools->Take<P>(pool, from, kIdentity);
    p->SetupProjectile(to, side, pool, damage);
    return *p;
  }

  HeadlessHarness h;
  std::shared_ptr<ProjectileData> data = [] {
    auto d = std::make_shared<ProjectileData>();
    d->speed = 20;
    d->flyAngle = 10;
    d->damageRange = 1.5f;
    d->hitParticle = "Hit";
    return d;
  }();
  PauseManager* pause = nullptr;
  ObjectPools* pools = nullptr;
};

}  // namespace sf::testing
