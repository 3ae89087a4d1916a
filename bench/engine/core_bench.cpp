/*
 * Times five engine paths separately: a frame over updating components, a frame over waiting
 * routines, a pool round trip, an event raise and a preferences flush. Each benchmark builds its
 * own objects ahead of the timed loop, so the loop body holds just the operation measured. The two
 * frame benchmarks report items per second, one item being one object for one frame.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace sf {
namespace {

struct Mover : Component {
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + Vec3(0, 0, time().deltaTime()));
  }
};

void BM_Frame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("m").AddComponent<Mover>();
  // One frame runs untimed, so work done only on the objects' first frame stays out of the result.
  world.Frame();
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(10000)->Unit(benchmark::kMillisecond);

struct Waiter : Component {
  Routine Loop(float period) {
    for (;;) co_await Seconds(period);
  }
};

void BM_Routines(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& w = world.CreateObject("w").AddComponent<Waiter>();
    // Periods step by 1 ms from 0.1 s (i = 0) to 0.999 s (i = 899) and start over at i = 900,
    // which spreads the wake-ups over many frames.
    w.StartRoutine(w.Loop(0.1f + 0.001f * static_cast<float>(i % 900)));
  }
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines)->Arg(10000)->Unit(benchmark::kMillisecond);

struct Shell : Component {};

void BM_PoolTakeReturn(benchmark::State& state) {
  World world;
  world.templates().Register("Shell", [](GameObject& root) { root.AddComponent<Shell>(); });
  auto& pools = world.CreateObject("Pools").AddComponent<ObjectPools>();
  pools.AddPool("Shell", "Shell", 64);
  for (auto _ : state) {
    // The object goes back in the same pass, so at most one is out at a time.
    GameObject* go = pools.Take("Shell", Vec3(1, 2, 3), kIdentity);
    pools.Return("Shell", *go);
  }
}
BENCHMARK(BM_PoolTakeReturn);

void BM_EventRaise(benchmark::State& state) {
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 8; ++i) e.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state) e.Raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise);

void BM_PrefsWrite(benchmark::State& state) {
  const auto dir = BenchFolder("prefs");
  std::filesystem::create_directories(dir);
  World world;
  Storage& storage = world.Get<Storage>();
  storage.Open(dir);
  int v = 0;
  for (auto _ : state) {
    // The value changes on every pass, so no flush finds the preferences as the last one left
    // them.
    storage.prefs().SetInt("Coins", ++v);
    storage.Flush();  // one atomic write of the whole preferences file
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsWrite);

}  // namespace
}  // namespace sf
