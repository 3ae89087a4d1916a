/*
 * Measures how long the renderer takes to draw a still scene of many cubes and a ground plane. The
 * scene is built once and the world is never stepped inside the timed loop, so the figure holds
 * rendering and reading back, not game logic. The window comes first because the renderer needs
 * its GL context.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include "client/gl_window.h"
#include "client/renderer.h"
#include "engine/graphics/directional_light.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/services/quality_settings.h"

namespace {

// N lit cubes in a grid under the sun at 1280 x 720, off-screen, read back each frame
// (the GL finishes the frame). Second argument: the quality level.
void BM_RenderFrame(benchmark::State& state) {
  std::string error;
  // Declared before the renderer and so destroyed after it, which keeps the context there while
  // the renderer is torn down.
  auto window = sf::GlWindow::Create({"bench", 64, 64, true, false}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  sf::World world;
  auto& graphics = world.Get<sf::Graphics>();
  world.Get<sf::QualitySettings>().SetLevel(static_cast<int>(state.range(1)));
  world.CreateObject("sun").AddComponent<sf::DirectionalLight>().transform().SetRotation(
      sf::Euler(50, 30, 0));
  // All cubes share this one mesh and two materials, so the number of objects grows with the
  // argument but the number of distinct resources does not.
  const auto cube = graphics.Primitive(sf::PrimitiveType::Box);
  const auto blue = sf::MakeMaterial("friend", sf::ColorFromHex("#2F7FE0"));
  const auto red = sf::MakeMaterial("enemy", sf::ColorFromHex("#D9453B"));
  // 71 x 71 is 5,041 places, enough for the largest argument. Cube 72 falls in column 1, row 1, at
  // x -27.2 and z -9.2; 1,000 cubes fill only the first rows.
  const int side = 71;  // about 5,000 in a square
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& go = world.CreateObject("unit");
    go.transform().SetPosition(
        {static_cast<float>(i % side) * 0.8f - 28, 0.3f, static_cast<float>(i / side) * 0.8f - 10});
    go.transform().SetLocalScale(sf::Vec3(0.5f));
    go.AddComponent<sf::MeshRenderer>(cube, i % 2 ? blue : red);
  }
  auto ground = &world.CreateObject("ground");
  ground->transform().SetLocalScale(sf::Vec3(10));
  ground->AddComponent<sf::MeshRenderer>(graphics.Primitive(sf::PrimitiveType::Plane),
                                         sf::MakeMaterial("sand", sf::ColorFromHex("#D8C391")));

  sf::Renderer renderer;
  sf::RenderView view = sf::LookAtView({0, 30, -35}, {0, 0, 15}, 50);
  std::vector<uint8_t> pixels;
  for (auto _ : state) {
    renderer.Render(world, view, 1280, 720);
    // Reuses one vector across the frames, so its memory need not be allocated anew each time.
    renderer.target().ReadPixels(pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  // Read after the loop, so it tells what the last frame drew.
  state.counters["instances"] = renderer.stats().instances;
  state.SetLabel(window->RendererName());
}
BENCHMARK(BM_RenderFrame)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
