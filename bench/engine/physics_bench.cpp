#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sensor_sphere.h"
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

// What a unit's detector does with its calls: keeps the bodies inside in entry order.
class TargetList : public Component {
 public:
  void OnTriggerEnter(Collider& c) override {
    targets.push_back(&c);
    ++enters;
  }
  void OnTriggerExit(Collider& c) override {
    if (auto it = std::find(targets.begin(), targets.end(), &c); it != targets.end())
      targets.erase(it);
    ++exits;
  }
  std::vector<Collider*> targets;
  static inline int64_t enters = 0, exits = 0;
};

// A battle: two armies of n / 2 in blocks of rows 1.8 m apart, front lines 20 m apart, walking
// at each other at 3.5 m/s through and back (turning at the level's edge). Each unit is a hit
// capsule on its army's layer, moved by its Transform, with an 8 m sensor on a child whose
// layer sees only the other army.
struct Battle {
  static constexpr float kSpacing = 1.8f, kSpeed = 3.5f;
  static constexpr int kPerRow = 100;

  explicit Battle(int n) {
    CollisionLayers& layers = physics.layers();
    for (int side = 0; side < 2; ++side)
      for (int layer = 0; layer < CollisionLayers::kCount; ++layer)
        if (layer != kBodies + 1 - side) layers.IgnoreCollision(kSensors + side, layer);
    const int perArmy = n / 2;
    const int perRow = std::min(kPerRow, perArmy);
    const float width = static_cast<float>(perRow - 1) * kSpacing;
    for (int i = 0; i < n; ++i) {
      const int side = i % 2, k = i / 2;
      const float front = side == 0 ? -10.0f : 10.0f;
      const float back = side == 0 ? -1.0f : 1.0f;
      GameObject& unit = world.CreateObject("Unit");
      unit.SetLayer(kBodies + side);
      unit.transform().SetPosition(Vec3(static_cast<float>(k % perRow) * kSpacing - width / 2, 0,
                                        front + back * static_cast<float>(k / perRow) * kSpacing));
      auto& hit = unit.AddComponent<CapsuleCollider>();
      hit.SetRadius(0.4f);
      hit.SetHeight(1.8f);
      hit.SetCenter(Vec3(0, 0.9f, 0));
      GameObject& detector = world.CreateObject("Detector", &unit.transform());
      detector.SetLayer(kSensors + side);
      detector.transform().SetLocalPosition(Vec3(0, 0.9f, 0));
      detector.AddComponent<SensorSphere>().SetRadius(8);
      detector.AddComponent<TargetList>();
      units.push_back(&unit.transform());
      speeds.push_back(side == 0 ? kSpeed : -kSpeed);
    }
  }
  void Walk(float dt) {
    for (size_t i = 0; i < units.size(); ++i) {
      Vec3 p = units[i]->position();
      p.z += speeds[i] * dt;
      if (std::abs(p.z) > kHalfArea) speeds[i] = -speeds[i];
      units[i]->SetPosition(p);
    }
  }
  static constexpr int kBodies = 8, kSensors = 10;
  World world{WorldOptions{.frameDt = 0.02}};
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  std::vector<Transform*> units;
  std::vector<float> speeds;
};

void BM_Detection(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  TargetList::enters = TargetList::exits = 0;
  for (auto _ : state) {
    battle.Walk(0.02f);
    battle.physics.Step(0.02f);
  }
  // Nobody leaves the world here: every contact began with an enter and ends with an exit.
  if (TargetList::enters - TargetList::exits !=
      static_cast<int64_t>(battle.physics.sensorContactCount()))
    state.SkipWithError("sensor calls do not add up to the contacts held");
  const auto steps = static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(battle.physics.sensorContactCount());
  state.counters["enters_per_step"] = static_cast<double>(TargetList::enters) / steps;
  state.counters["exits_per_step"] = static_cast<double>(TargetList::exits) / steps;
}
// 10 s of the battle: the front lines meet after half a second and cross each other.
BENCHMARK(BM_Detection)->Arg(2000)->Arg(10000)->Iterations(500)->Unit(benchmark::kMillisecond);

// The battle with units dying and coming back from their pools: each step one unit of each
// army leaves the world, and the two that left 50 steps before come back where they were.
void BM_DetectionWithDeaths(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  constexpr size_t kAway = 100;  // units away at a time, two a step
  size_t next = 0;
  for (auto _ : state) {
    battle.units[next % battle.units.size()]->gameObject().SetActive(false);
    battle.units[(next + 1) % battle.units.size()]->gameObject().SetActive(false);
    if (next >= kAway) {
      battle.units[(next - kAway) % battle.units.size()]->gameObject().SetActive(true);
      battle.units[(next - kAway + 1) % battle.units.size()]->gameObject().SetActive(true);
    }
    next += 2;
    battle.Walk(0.02f);
    battle.physics.Step(0.02f);
  }
  state.counters["contacts"] = static_cast<double>(battle.physics.sensorContactCount());
}
BENCHMARK(BM_DetectionWithDeaths)->Arg(10000)->Iterations(500)->Unit(benchmark::kMillisecond);

// A frame's sweeps of 1,000 shots through the met armies of the battle, each its 1/60 s of
// flight at 100 m/s: as rays (0) or as spheres of a shot's 0.12 m contact radius (1).
void BM_ShotSweep(benchmark::State& state) {
  Battle battle(2000);
  for (int i = 0; i < 25; ++i) {  // to where the front lines cross
    battle.Walk(0.02f);
    battle.physics.Step(0.02f);
  }
  Random& random = battle.world.random();
  std::vector<Vec3> from, direction;
  for (int i = 0; i < 1000; ++i) {
    from.push_back(
        Vec3(random.Range(-90.0f, 90.0f), random.Range(0.2f, 1.6f), random.Range(-15.0f, 15.0f)));
    const float yaw = random.Range(0.0f, 6.2832f);
    direction.push_back(Vec3(std::cos(yaw), 0, std::sin(yaw)));
  }
  const bool sphere = state.range(0) == 1;
  constexpr float kRadius = 0.12f, kReach = 100.0f / 60;
  int hits = 0;
  for (auto _ : state)
    for (size_t i = 0; i < from.size(); ++i)
      hits += sphere ? battle.physics.SphereCast(from[i], kRadius, direction[i], kReach).has_value()
                     : battle.physics.Raycast(from[i], direction[i], kReach).has_value();
  state.counters["hits_per_frame"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShotSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
