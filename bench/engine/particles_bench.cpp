/*
 * Times world frames with many particle systems at a steady load, then sums the live particles as
 * a counter to show how much work a frame carried.
 */
#include <benchmark/benchmark.h>

#include "engine/graphics/particle_system.h"
#include "engine/scene/world.h"

namespace {

// N looping effects of about 50 live particles each (a busy battle), one frame per iteration.
void BM_Particles(benchmark::State& state) {
  sf::World world;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& go = world.CreateObject("fx");
    // Effects stand on a grid 20 wide: i = 45 lands at (5, 0, 2).
    go.transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    auto& ps = go.AddComponent<sf::ParticleSystem>();
    ps.looping = true;
    ps.rateOverTime = 50;
    ps.bursts = {{0, 10}};
    ps.startLifetime = {0.8f, 1.2f};
    ps.gravityModifier = 0.5f;
    ps.sizeOverLifetime = sf::Curve::Linear(1, 0);
  }
  // 1.5 s outlasts the longest lifetime of 1.2 s, so particles already die as others are born when
  // timing starts.
  world.StepSeconds(1.5);
  size_t particles = 0;
  for (auto _ : state) {
    world.Frame();
    benchmark::ClobberMemory();
  }
  for (auto* ps : world.FindObjectsOfType<sf::ParticleSystem>()) particles += ps->particleCount();
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_Particles)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
