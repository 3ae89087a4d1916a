// The army battle on engine pieces alone: pooled units with navigation agents on a flat mesh,
// a capsule body each and an 8 m sensor sphere on a child, and a brain written here with the
// game's rules (walk to the nearest enemy group, stop when an enemy is in range, shoot once
// a second, retarget every 1.5 s). It prices the engine's share of BM_Battle.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/baseline/baseline_battle.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/world.h"

// Counts every allocation of the program, so that the battle can report its own.
std::atomic<int64_t> g_allocations{0};
// malloc may return null for zero bytes, which would look like a failure here, so at least one
// byte is requested. The counter is atomic because any thread may allocate.
void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The compiler cannot see that this operator new takes from malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace sf {
namespace {

namespace rules = baseline;
constexpr int kBodies = 8, kSensors = 10;  // per side: 8, 9 and 10, 11
enum class State { Idle, Move, Attack };

class ProbeUnit;

// living is counted up as units are placed and down as they die; a group at 0 is passed over as a
// target.
struct ProbeGroup {
  Vec3 node{0};
  int side = 0;
  int living = 0;
};

// One side's bookkeeping: its units in order and the enemy groups it is sent to.
struct ProbeArmy {
  std::vector<ProbeUnit*> units;  // living, in order
  std::vector<ProbeGroup>* groups = nullptr;
  int side = 0;
  const ProbeGroup* ClosestEnemyGroup() const;
  void FindTargetForGroup();
  // Erasing keeps the order of the rest, so the front unit, which the search for the closest group
  // measures from, is always the first one still living.
  void Remove(ProbeUnit& u) { std::erase(units, &u); }
};

// The detector's contacts, in entry order.
class ProbeSight : public Component {
 public:
  ProbeSight() {
    seen_.reserve(256);
  }  // a crowd at the front, so that the count shows the engine's
  void OnTriggerEnter(Collider& c) override;
  void OnTriggerExit(Collider& c) override;
  // The nearest living unit in sight; the dead are dropped as they are met.
  ProbeUnit* Nearest(Vec3 from);

 private:
  std::vector<ProbeUnit*> seen_;
};

// The template sets agent and sight, and ProbeBattle sets army, group and pools after taking the
// unit from the pool. Update and Hit use them without a null test, so all must be set before the
// first frame.
class ProbeUnit : public Component {
 public:
  void Update() override;
  void Hit(int damage);
  bool alive() const { return health_ > 0; }

  State state = State::Idle;
  Vec3 target{0};
  ProbeArmy* army = nullptr;
  ProbeGroup* group = nullptr;
  NavAgent* agent = nullptr;
  ProbeSight* sight = nullptr;
  ObjectPools* pools = nullptr;

 private:
  void Attack(ProbeUnit* enemy);
  int health_ = rules::kHealth;
  float cooldown_ = 0;
};

// Colliders whose object has no ProbeUnit are ignored; the unit sits on the same object as its
// body capsule.
void ProbeSight::OnTriggerEnter(Collider& c) {
  if (auto* u = c.gameObject().GetComponent<ProbeUnit>()) seen_.push_back(u);
}
void ProbeSight::OnTriggerExit(Collider& c) {
  if (auto* u = c.gameObject().GetComponent<ProbeUnit>()) std::erase(seen_, u);
}

ProbeUnit* ProbeSight::Nearest(Vec3 from) {
  // Clears out the dead before measuring, so a unit killed earlier in the frame is never chosen,
  // whether or not its exit has been reported.
  std::erase_if(seen_, [](ProbeUnit* u) { return !u->alive(); });
  ProbeUnit* best = nullptr;
  float bestD2 = 0;
  for (ProbeUnit* u : seen_) {
    const float d2 = glm::length2(u->transform().position() - from);
    if (!best || d2 < bestD2) {
      best = u;
      bestD2 = d2;
    }
  }
  return best;
}

// Measures from the side's first living unit to the nodes of the groups, not to their members.
// Returns null when the side has no units left or no enemy group is living.
const ProbeGroup* ProbeArmy::ClosestEnemyGroup() const {
  if (units.empty()) return nullptr;
  const Vec3 from = units.front()->transform().position();
  const ProbeGroup* best = nullptr;
  float bestD2 = 0;
  for (const ProbeGroup& g : *groups) {
    if (g.side == side || g.living == 0) continue;
    const float d2 = glm::length2(g.node - from);
    if (!best || d2 < bestD2) {
      best = &g;
      bestD2 = d2;
    }
  }
  return best;
}

void ProbeArmy::FindTargetForGroup() {
  const ProbeGroup* g = ClosestEnemyGroup();
  for (ProbeUnit* u : units) {
    // Applies to attackers as well; they go back to Attack in their next Update if an enemy is
    // still in sight.
    u->state = g ? State::Move : State::Idle;
    if (g) u->target = g->node;
  }
}

void ProbeUnit::Update() {
  // A unit can be killed by another one's Update in the same frame, and must not act after that.
  if (!alive()) return;
  cooldown_ -= world().clock().deltaTime();
  ProbeUnit* enemy = sight->Nearest(transform().position());
  switch (state) {
    case State::Idle:
      // Its own position as destination leaves an idle agent with nowhere to go, besides being
      // stopped.
      agent->SetDestination(transform().position());
      agent->isStopped = true;
      if (enemy) state = State::Attack;
      break;
    case State::Move:
      agent->SetDestination(target);
      agent->isStopped = false;
      // An enemy in sight comes before arrival. The attack itself begins with the next Update,
      // since the switch handles one state a frame.
      if (enemy)
        state = State::Attack;
      else if (glm::distance(transform().position(), target) <= agent->stoppingDistance + 0.15f)
        state = State::Idle;
      break;
    case State::Attack:
      agent->isStopped = true;
      if (enemy) {
        Attack(enemy);
      } else if (const ProbeGroup* g = army->ClosestEnemyGroup()) {
        // Goes on to the nearest living group at once, without waiting for the next retarget.
        target = g->node;
        state = State::Move;
      } else {
        state = State::Idle;
      }
      break;
  }
}

void ProbeUnit::Attack(ProbeUnit* enemy) {
  const Vec3 to = enemy->transform().position() - transform().position();
  // atan2(x, z) gives the angle from +z about the vertical, in radians; AngleAxis takes degrees.
  const Quat aim = AngleAxis(glm::degrees(std::atan2(to.x, to.z)), kUp);
  // Turns by ten times the frame time as a share of the remaining angle, a sixth at 60 frames a
  // second, like the baseline's aim.
  transform().SetRotation(
      glm::normalize(glm::slerp(transform().rotation(), aim, world().clock().deltaTime() * 10)));
  if (cooldown_ > 0) return;
  cooldown_ = rules::kShotPeriod;
  enemy->Hit(rules::kDamage);
}

void ProbeUnit::Hit(int damage) {
  // Further hits on a dead unit end here, so its group's count drops once and it is returned to
  // the pool once.
  if (!alive()) return;
  health_ -= damage;
  if (alive()) return;
  --group->living;
  // Taken off the army's list before the pool gets the object back, so retargeting no longer
  // reaches it.
  army->Remove(*this);
  pools->Return("Unit", gameObject());
}

// Retargets both armies every 1.5 s, starting with the first frame.
class ProbeRoster : public Component {
 public:
  void Update() override {
    if (world().clock().time() < next_) return;
    // Adds the period to the planned time, not to the current one, so that late frames do not
    // shift the later retargets.
    next_ += rules::kRetarget;
    for (ProbeArmy* a : armies) a->FindTargetForGroup();
  }
  ProbeArmy* armies[2] = {nullptr, nullptr};

 private:
  double next_ = 0;
};

// Builds the whole battle in its constructor: layers, floor, unit template, pool, groups, then the
// units. Run then only steps the world, which keeps setup out of its time.
struct ProbeBattle {
  explicit ProbeBattle(int n) {
    // Leaves each side's sensors touching only the other side's bodies: layer 10 meets 9, and
    // layer 11 meets 8. That is why a unit's sight needs no test for the side.
    CollisionLayers& layers = physics.layers();
    for (int side = 0; side < 2; ++side)
      for (int layer = 0; layer < CollisionLayers::kCount; ++layer)
        if (layer != kBodies + 1 - side) layers.IgnoreCollision(kSensors + side, layer);
    NavGeometry floor;
    floor.AddQuad({0, 0, 0}, {2 * rules::kHalfArea, 2 * rules::kHalfArea});
    std::string error;
    world.Get<Navigation>().SetMesh(NavMesh::Build(floor, {}, &error));
    // The lambda builds what both sides have in common. Layers, army and group depend on the side
    // and are set once a unit has been taken.
    world.templates().Register("Unit", [](GameObject& root) {
      auto& body = root.AddComponent<CapsuleCollider>();
      body.SetRadius(0.4f);
      body.SetHeight(1.8f);
      body.SetCenter(Vec3(0, 0.9f, 0));
      auto& agent = root.AddComponent<NavAgent>();
      agent.speed = rules::kSpeed;
      agent.radius = 0.4f;
      root.AddComponent<ProbeUnit>().agent = &agent;
      GameObject& detector = root.world().CreateObject("Detector", &root.transform());
      detector.transform().SetLocalPosition(Vec3(0, 0.9f, 0));
      detector.AddComponent<SensorSphere>().SetRadius(rules::kRange);
      root.GetComponent<ProbeUnit>()->sight = &detector.AddComponent<ProbeSight>();
    });
    GameObject& poolObject = world.CreateObject("Pools");
    pools = &poolObject.AddComponent<ObjectPools>();
    pools->AddPool("Unit", "Unit", n);
    // All groups are added before any unit stores a pointer into the vector; adding one later
    // could move them and leave those pointers dangling.
    const rules::Layout layout = rules::ArmyLayout(n);
    for (const rules::GroupNode& g : layout.groups)
      groups.push_back({Vec3(g.x, 0, g.z), g.side, 0});
    for (int side = 0; side < 2; ++side) {
      armies[side].side = side;
      armies[side].groups = &groups;
      roster().armies[side] = &armies[side];
    }
    for (const rules::Place& p : layout.units) {
      const Quat facing = AngleAxis(p.side == 0 ? 0.0f : 180.0f, kUp);
      auto* u = pools->Take<ProbeUnit>("Unit", Vec3(p.x, 0, p.z), facing);
      // The body and the sensor child need separate layers, since the collision rules above treat
      // them differently.
      u->gameObject().SetLayer(kBodies + p.side);
      u->sight->gameObject().SetLayer(kSensors + p.side);
      u->army = &armies[p.side];
      u->group = &groups[static_cast<size_t>(p.group)];
      u->pools = pools;
      ++u->group->living;
      armies[p.side].units.push_back(u);
    }
  }
  ProbeRoster& roster() {
    // Created by the first call, in the constructor, so that the roster exists before the first
    // frame runs.
    if (!roster_) roster_ = &world.CreateObject("Roster").AddComponent<ProbeRoster>();
    return *roster_;
  }
  // Milliseconds a frame over the whole battle; counts the allocations of its second half.
  double Run() {
    const auto began = std::chrono::steady_clock::now();
    int64_t atHalf = 0;
    for (int f = 0; f < rules::kFrames; ++f) {
      // The count is taken at frame 300 of 600, so that allocations while the battle warms up are
      // left out.
      if (f == rules::kFrames / 2) atHalf = g_allocations;
      world.Frame();
    }
    const auto ended = std::chrono::steady_clock::now();
    lateAllocations = g_allocations - atHalf;
    return std::chrono::duration<double, std::milli>(ended - began).count() / rules::kFrames;
  }

  // Must stay the first member: physics is initialised from it, and members are destroyed in
  // reverse order, so the world goes last.
  World world{WorldOptions{.frameDt = rules::kDt}};
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  ObjectPools* pools = nullptr;
  std::vector<ProbeGroup> groups;
  ProbeArmy armies[2];
  ProbeRoster* roster_ = nullptr;
  int64_t lateAllocations = 0;
};

void BM_BattleProbe(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  double ms = 0, baselineMs = 0;
  size_t survivors[2] = {0, 0};
  int64_t allocations = 0;
  for (auto _ : state) {
    // Building the battle, tearing it down and running the baseline all happen with the timer
    // paused. The inner block ends while it is paused, which keeps the destructor out.
    state.PauseTiming();
    {
      ProbeBattle battle(n);
      state.ResumeTiming();
      ms = battle.Run();
      state.PauseTiming();
      allocations = battle.lateAllocations;
      survivors[0] = battle.armies[0].units.size();
      survivors[1] = battle.armies[1].units.size();
    }
    // Run in the same iteration on the same number of units, so that the ratio below compares both
    // under like conditions.
    baselineMs = rules::RunBattle(n).msPerFrame;
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = ms;
  state.counters["baseline_ms"] = baselineMs;
  state.counters["x_baseline"] = ms / baselineMs;
  state.counters["late_allocations"] = static_cast<double>(allocations);
  // Both armies together; the units left in the lists are the living, as Hit removes the dead.
  state.counters["survivors"] = static_cast<double>(survivors[0] + survivors[1]);
}
// One iteration is already a full battle of 600 frames, so the count is fixed at 1 and the spread
// comes from three repetitions.
BENCHMARK(BM_BattleProbe)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
