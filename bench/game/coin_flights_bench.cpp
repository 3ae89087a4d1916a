#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/storage/storage.h"
#include "game/core/game_layers.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"

namespace sf {
namespace {

// A world with a pool of pickups (bodies and colliders as in the game), a wallet, a ground
// box and a collector far away.
struct CoinScene {
  explicit CoinScene(int count) : count(count) {
    std::filesystem::remove_all(folder);
    world.Get<Storage>().Open(folder);
    game_layers::SetUp(world);
    world.templates().Register("Loot", [](GameObject& root) {
      root.SetLayer(game_layers::LOOT);
      root.AddComponent<Rigidbody>();
      root.AddComponent<SphereCollider>().SetRadius(0.35f);
      root.AddComponent<Loot>();
    });
    world.CreateObject("Wallet").AddComponent<CoinWallet>();
    pools = &world.CreateObject("Pools").AddComponent<ObjectPools>();
    pools->AddPool("Loot", "Loot", count);
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    collector.transform().SetPosition({0, 0, 1000});
  }
  ~CoinScene() { std::filesystem::remove_all(folder); }

  // Spills every pickup on a grid and waits out their pick-up wait.
  std::vector<Loot*> Spill() {
    std::vector<Loot*> spilled;
    for (int i = 0; i < count; ++i)
      spilled.push_back(pools->Take<Loot>(
          "Loot", Vec3(static_cast<float>(i % 25), 0.5f, static_cast<float>(i / 25)), kIdentity));
    world.StepSeconds(Loot::PICKUP_WAIT + 0.1);
    return spilled;
  }

  const std::filesystem::path folder = BenchFolder("coins");
  int count;
  World world;
  ObjectPools* pools = nullptr;
  GameObject& collector = world.CreateObject("Collector");
};

// One frame with N pickups flying to a far collector.
void BM_CoinFlights(benchmark::State& state) {
  CoinScene scene(static_cast<int>(state.range(0)));
  std::vector<Loot*> flying;
  auto launch = [&] {
    flying = scene.Spill();
    for (Loot* l : flying) l->MoveToContainer(scene.collector);
  };
  launch();
  for (auto _ : state) {
    if (!flying.front()->IsPikedUp()) {
      state.PauseTiming();
      scene.world.StepFrames(5);  // let the last ones land
      launch();
      state.ResumeTiming();
    }
    scene.world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * scene.count);
}
BENCHMARK(BM_CoinFlights)->Arg(500)->Unit(benchmark::kMillisecond);

// One frame with 500 pickups lying on the ground once they settled, or (0) all in their pool.
void BM_RestingCoins(benchmark::State& state) {
  CoinScene scene(500);
  int sleeping = 0;
  if (state.range(0) > 0) {
    std::vector<Loot*> spilled = scene.Spill();
    scene.world.StepSeconds(5);
    for (Loot* l : spilled) sleeping += l->Rb()->IsSleeping();
  }
  for (auto _ : state) scene.world.Frame();
  state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_RestingCoins)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
