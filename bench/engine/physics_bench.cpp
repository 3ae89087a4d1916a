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
