#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

constexpr float kHalfArea = 100;  // a 200 x 200 m level

// Kinematic bodies with sphere triggers scattered over the level, each with a walking velocity.
struct Crowd {
  explicit Crowd(int count, float radius) {
    Random& random = world.random();
    for (int i = 0; i < count; ++i) {
      GameObject& go = world.CreateObject("Unit");
      go.transform().SetPosition(
          Vec3(random.Range(-kHalfArea, kHalfArea), 0, random.Range(-kHalfArea, kHalfArea)));
      go.AddComponent<Rigidbody>().SetKinematic(true);
      auto& sphere = go.AddComponent<SphereCollider>();
      sphere.SetRadius(radius);
      sphere.SetTrigger(true);
      units.push_back(&go.transform());
      velocities.push_back(Vec3(random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)));
    }
    physics.Step(0.02f);
  }
  void Walk(float dt) {
    for (size_t i = 0; i < units.size(); ++i) {
      Vec3 p = units[i]->position() + velocities[i] * dt;
      for (int axis : {0, 2})
        if (std::abs(p[axis]) > kHalfArea) velocities[i][axis] = -velocities[i][axis];
      units[i]->SetPosition(glm::clamp(p, Vec3(-kHalfArea), Vec3(kHalfArea)));
    }
  }
  World world{WorldOptions{.frameDt = 0.02}};
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  std::vector<Transform*> units;
  std::vector<Vec3> velocities;
};

void BM_PhysicsStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), 1.0f);
  for (auto _ : state) {
    crowd.Walk(0.02f);
    crowd.physics.Step(0.02f);
  }
  state.counters["contacts"] = static_cast<double>(crowd.physics.contactCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// The game's shape of it: each unit a hit capsule plus a 6 m detector on a child, with
// detectors on a layer that ignores itself, so that detectors only see hit volumes.
void AddDetectors(Crowd& crowd) {
  CollisionLayers& layers = crowd.physics.layers();
  layers.SetName(8, "Detectors");
  layers.IgnoreCollision(8, 8);
  for (Transform* unit : crowd.units) {
    GameObject& detector = crowd.world.CreateObject("Detector", unit);
    detector.SetLayer(8);
    auto& sphere = detector.AddComponent<SphereCollider>();
    sphere.SetRadius(6);
    sphere.SetTrigger(true);
  }
}

void BM_PhysicsStepDetectors(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), 0.5f);
  AddDetectors(crowd);
  for (auto _ : state) {
    crowd.Walk(0.02f);
    crowd.physics.Step(0.02f);
  }
  state.counters["contacts"] = static_cast<double>(crowd.physics.contactCount());
}
BENCHMARK(BM_PhysicsStepDetectors)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Pooled shots: each step this many leave the world and as many come back elsewhere, among
// 2,000 units with detectors.
void BM_PoolChurn(benchmark::State& state) {
  Crowd crowd(2000, 0.5f);
  AddDetectors(crowd);
  std::vector<GameObject*> shots;
  for (int i = 0; i < 2 * state.range(0); ++i) {
    GameObject& shot = crowd.world.CreateObject("Shot");
    shot.AddComponent<Rigidbody>().SetKinematic(true);
    auto& sphere = shot.AddComponent<SphereCollider>();
    sphere.SetRadius(0.2f);
    sphere.SetTrigger(true);
    shot.SetActive(i % 2 == 0);
    shots.push_back(&shot);
  }
  crowd.physics.Step(0.02f);
  Random& random = crowd.world.random();
  for (auto _ : state) {
    for (GameObject* shot : shots) {
      const bool active = !shot->activeSelf();
      if (active)
        shot->transform().SetPosition(
            Vec3(random.Range(-kHalfArea, kHalfArea), 0, random.Range(-kHalfArea, kHalfArea)));
      shot->SetActive(active);
    }
    crowd.physics.Step(0.02f);
  }
}
BENCHMARK(BM_PoolChurn)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_Overlap(benchmark::State& state) {
  Crowd crowd(2000, 1.0f);
  Random& random = crowd.world.random();
  std::vector<Vec3> centres;
  for (int i = 0; i < state.range(0); ++i)
    centres.push_back(
        Vec3(random.Range(-kHalfArea, kHalfArea), 0, random.Range(-kHalfArea, kHalfArea)));
  size_t found = 0;
  for (auto _ : state)
    for (const Vec3& c : centres) found += crowd.physics.OverlapSphere(c, 3).size();
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Overlap)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
