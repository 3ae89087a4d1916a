// The army battle built from the game's own unit templates in the game scene: army soldiers
// from their pool sent by the roster, enemy soldiers in enemy groups, on a flat 200 x 200 m
// navigation mesh, measured against the plain baseline battle in the same run.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/baseline/baseline_battle.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/pool/object_pools.h"
#include "game/app/game_app.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_group.h"
#include "game/content/unit_names.h"
#include "game/level/game_state_handler.h"

namespace sf {
namespace {

namespace rules = baseline;

// An empty folder for every battle: barracks or preferences stored by an earlier run would
// change how it plays out.
GameOptions BattleOptions() {
  GameOptions o;
  o.dataFolder = std::filesystem::temp_directory_path() / "steelfront-battle-bench";
  std::filesystem::remove_all(o.dataFolder);
  o.level = 1;
  return o;
}

// The enemies' side of the roster, which the game leaves standing: every 1.5 s each living
// enemy is sent toward the army block nearest the leading enemy, as the army is sent.
struct EnemyRoster {
  struct Block {
    Vec3 node;
    std::vector<WeakRef<BaseBotAI>> members;
    bool Living() const {
      for (const auto& m : members)
        if (m && m->IsAlive()) return true;
      return false;
    }
  };
  std::vector<Block> armyBlocks;
  std::vector<WeakRef<BaseBotAI>> enemies;  // in order; the first living one leads
  double next = 0;

  void Update(double now) {
    if (now < next) return;
    next += rules::kRetarget;
    const BaseBotAI* lead = nullptr;
    for (const auto& e : enemies)
      if (e && e->IsAlive()) {
        lead = e.Get();
        break;
      }
    if (!lead) return;
    const Vec3 from = lead->transform().position();
    const Block* best = nullptr;
    for (const Block& b : armyBlocks)
      if (b.Living() && (!best || Distance(b.node, from) < Distance(best->node, from))) best = &b;
    if (!best) return;
    for (const auto& e : enemies)
      if (e && e->IsAlive()) {
        e->ChangeDestinationTarget(best->node);
        e->ChangeState(CharacterStates::Move);
      }
  }
};

struct GameBattle {
  explicit GameBattle(int n) : app(BattleOptions()), world(app.world()) {
    std::string error;
    if (!app.Boot(&error)) {
      failure = error;
      return;
    }
    world.StepUntil([&] { return app.InGameScene(); }, 30);
    world.StepFrames(2);
    const std::vector<BaseBotAI*> levelUnits = world.FindObjectsOfType<BaseBotAI>();

    NavGeometry floor;
    floor.AddQuad({0, 0, 0}, {2 * rules::kHalfArea, 2 * rules::kHalfArea});
    world.Get<Navigation>().SetMesh(NavMesh::Build(floor, {}, &error));
    auto* pools = world.FindObjectOfType<ObjectPools>();
    auto* roster = BotStateProvider::Instance();
    if (!pools || !roster || !world.Get<Navigation>().mesh()) {
      failure = "the game scene has no pools, roster or flat mesh";
      return;
    }
    std::shared_ptr<NPCData> enemyData;  // the enemy soldier's, with the battle's numbers
    const rules::Layout layout = rules::ArmyLayout(n);
    std::vector<GameObject*> groupObjects;
    for (const rules::GroupNode& g : layout.groups) {
      if (g.side == 0) {
        enemies.armyBlocks.push_back({Vec3(g.x, 0, g.z), {}});
        groupObjects.push_back(nullptr);
        continue;
      }
      GameObject& go = world.CreateObject("Battle Group");
      go.transform().SetPosition(Vec3(g.x, 0, g.z));
      go.SetActive(false);
      groupObjects.push_back(&go);
    }
    for (const rules::Place& p : layout.units) {
      const Vec3 at(p.x, 0, p.z);
      if (p.side == 0) {
        BaseBotAI* bot = pools->Take<BaseBotAI>(unit_names::ARMY_SOLDIER, at, kIdentity);
        if (!bot) continue;
        roster->AddBotToList(bot);
        enemies.armyBlocks[static_cast<size_t>(p.group)].members.emplace_back(bot);
        army.emplace_back(bot);
        continue;
      }
      GameObject* go = world.Instantiate(unit_names::ENEMY_SOLDIER,
                                         &groupObjects[static_cast<size_t>(p.group)]->transform(),
                                         at, AngleAxis(180, kUp));
      auto* bot = go ? go->GetComponent<BaseBotAI>() : nullptr;
      if (!bot) continue;
      if (!enemyData) {
        enemyData = std::make_shared<NPCData>(bot->Data());
        enemyData->healthPoints = rules::kHealth;
        enemyData->movementSpeed = rules::kSpeed;
        enemyData->damagePoints = rules::kDamage;
        enemyData->triggerDistance = rules::kRange;
      }
      bot->botData = enemyData;
      if (auto* sight = go->GetComponentInChildren<SensorSphere>(true))
        sight->SetRadius(rules::kRange);
      enemies.enemies.emplace_back(bot);
    }
    for (GameObject* go : groupObjects)
      if (go) {
        go->AddComponent<EnemyGroup>();
        go->SetActive(true);
      }
    world.StepFrames(1);
    // The level's own units leave the field, so that only the battle's groups count.
    for (BaseBotAI* bot : levelUnits) bot->OnHealthChanged(0);
    if (army.size() + enemies.enemies.size() != layout.units.size())
      failure = "not every unit of the battle could be made";
  }

  struct Timing {
    double wallMs = 0, cpuMs = 0;  // a frame
  };
  // The game's frames over the battle, from the order to attack. The thread's own CPU time
  // says the same as the wall clock on a quiet machine and less that is not the battle's on
  // a busy one.
  Timing Run() {
    GameStateHandler::Instance()->ChangeState(GameState::Attack);
    const double start = world.clock().time();
    const double cpuBegan = ThreadCpuMs();
    const auto began = std::chrono::steady_clock::now();
    for (int f = 0; f < rules::kFrames; ++f) {
      enemies.Update(world.clock().time() - start);
      world.Frame();
    }
    const auto ended = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(ended - began).count() / rules::kFrames,
            (ThreadCpuMs() - cpuBegan) / rules::kFrames};
  }
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  int Survivors() const {
    int n = 0;
    for (const auto& list : {army, enemies.enemies})
      for (const auto& b : list) n += b && b->IsAlive();
    return n;
  }

  GameApp app;
  World& world;
  std::string failure;
  std::vector<WeakRef<BaseBotAI>> army;
  EnemyRoster enemies;
};

void BM_Battle(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  const auto n = static_cast<int>(state.range(0));
  GameBattle::Timing timing;
  double baselineMs = 0;
  int survivors = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      GameBattle battle(n);
      if (!battle.failure.empty()) {
        state.SkipWithError(battle.failure.c_str());
        break;
      }
      state.ResumeTiming();
      timing = battle.Run();
      state.PauseTiming();
      survivors = battle.Survivors();
    }
    baselineMs = rules::RunBattle(n).msPerFrame;
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = timing.wallMs;
  state.counters["cpu_ms_per_frame"] = timing.cpuMs;
  state.counters["baseline_ms"] = baselineMs;
  state.counters["x_baseline"] = timing.wallMs / baselineMs;
  state.counters["survivors"] = survivors;
}
BENCHMARK(BM_Battle)->Arg(1000)->Arg(10000)->Iterations(1)->Repetitions(3)->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace sf
