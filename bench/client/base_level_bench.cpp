#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.h"
#include "client/gl_window.h"
#include "client/renderer.h"
#include "client/view_source.h"
#include "engine/core/log.h"
#include "engine/services/quality_settings.h"
#include "game/app/game_app.h"
#include "game/camera/camera_target.h"

namespace {

// One frame of the shipped first level as a player sees it at 540 x 960: the game's
// frame, then the scene and interface drawn off-screen and read back. Argument: the
// quality level.
void BM_BaseLevelFrame(benchmark::State& state) {
  constexpr int WIDTH = 540, HEIGHT = 960;
  std::string error;
  auto window = sf::GlWindow::Create({"bench", 64, 64, true, false}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto folder = sf::BenchFolder("base-level");
  sf::Log::SetStderrLevel(sf::LogLevel::Error);
  {
    sf::GameOptions options;
    options.dataFolder = folder;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.level = 1;
    sf::GameApp game(options);
    if (!game.Boot(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    sf::World& world = game.world();
    // Past the opening camera flight, so the frame is the base in play.
    world.StepUntil(
        [&] {
          return game.InGameScene() && sf::CameraTarget::Instance() &&
                 !sf::CameraTarget::Instance()->ShowingTarget();
        },
        30);
    world.StepSeconds(1);
    world.Get<sf::QualitySettings>().SetLevel(static_cast<int>(state.range(0)));

    sf::Renderer renderer;
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
      world.Frame();
      sf::SetScreenSize(world, WIDTH, HEIGHT);
      renderer.Render(world, sf::SceneView(world, static_cast<float>(WIDTH) / HEIGHT), WIDTH,
                      HEIGHT);
      renderer.target().ReadPixels(pixels);
      benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["instances"] = renderer.stats().instances;
    state.SetLabel(window->RendererName());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BaseLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
