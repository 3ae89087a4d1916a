/*
 * Times two things: booting the whole app up to its first in-game frame, and reloading the game
 * scene in an app that is already running. Both benchmarks take their options from one data folder
 * that an earlier boot has filled, so that one-off preparation stays out of the measurements.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.h"
#include "engine/core/log.h"
#include "game/app/game_app.h"

namespace sf {
namespace {

// A data folder whose level 1 navigation mesh is already baked.
std::filesystem::path PreparedFolder() {
  // The static initialiser runs once per process, so both benchmarks share the folder. Emptying it
  // first keeps leftovers of an earlier run out.
  static const std::filesystem::path folder = [] {
    auto dir = BenchFolder("game");
    std::filesystem::remove_all(dir);
    GameOptions options;
    options.dataFolder = dir;
    GameApp app(options);
    std::string error;
    if (app.Boot(&error)) app.world().StepUntil([&] { return app.InGameScene(); }, 30);
    return dir;
  }();
  return folder;
}

GameOptions Options() {
  GameOptions o;
  o.dataFolder = PreparedFolder();
  o.level = 1;
  return o;
}

void BM_BootToFirstFrame(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  const GameOptions options = Options();
  for (auto _ : state) {
    // The app is built and destroyed inside the loop, so its teardown is timed too.
    GameApp app(options);
    std::string error;
    if (!app.Boot(&error)) state.SkipWithError(error.c_str());
    World& world = app.world();
    while (!app.InGameScene()) world.Frame();
    world.Frame();
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SceneReload(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  GameApp app(Options());
  std::string error;
  if (!app.Boot(&error)) state.SkipWithError(error.c_str());
  World& world = app.world();
  world.StepUntil([&] { return app.InGameScene(); }, 30);
  // Read once the game scene is active, since the index is that of whichever scene is active now.
  const int game = world.activeScene().buildIndex();
  for (auto _ : state) {
    world.LoadSceneNow(game);
    world.Frame();
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
