#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/storage/storage.h"
#include "game/core/game_layers.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"

namespace sf {
namespace {

// One frame with N pickups (bodies and colliders as in the game) flying to a far collector.
void BM_CoinFlights(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto folder = std::filesystem::temp_directory_path() / "steelfront_bench_coins";
  std::filesystem::remove_all(folder);
  World world;
  world.Get<Storage>().Open(folder);
  game_layers::SetUp(world);
  world.templates().Register("Loot", [](GameObject& root) {
    root.SetLayer(game_layers::LOOT);
    root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>().SetRadius(0.35f);
    root.AddComponent<Loot>();
  });
  world.CreateObject("Wallet").AddComponent<CoinWallet>();
  auto& pools = world.CreateObject("Pools").AddComponent<ObjectPools>();
  pools.AddPool("Loot", "Loot", count);
  GameObject& collector = world.CreateObject("Collector");
  collector.transform().SetPosition({0, 0, 1000});

  std::vector<Loot*> flying;
  auto launch = [&] {
    flying.clear();
    for (int i = 0; i < count; ++i)
      flying.push_back(pools.Take<Loot>("Loot", Vec3(static_cast<float>(i % 25), 0, static_cast<float>(i / 25)), kIdentity));
    world.StepSeconds(Loot::PICKUP_WAIT + 0.1);
    for (Loot* l : flying) l->MoveToContainer(collector);
  };
  launch();
  for (auto _ : state) {
    if (!flying.front()->IsPikedUp()) {
      state.PauseTiming();
      world.StepFrames(5);  // let the last ones land
      launch();
      state.ResumeTiming();
    }
    world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * count);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CoinFlights)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
