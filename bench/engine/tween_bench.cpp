#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace sf {
namespace {

// Pulsing objects, as hint arrows and offer buttons do: an endless grow-and-shrink each.
void BM_Tweens(benchmark::State& state) {
  World world;
  Tweens& tweens = world.Get<Tweens>();
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = world.CreateObject("pulse").transform();
    auto s = tweens.NewSequence();
    s->AppendInterval(0.2)
        .Append(tweens.Scale(t, Vec3(1.2f), 0.3)->SetEase(Ease::OutBack))
        .Append(tweens.Scale(t, Vec3(1), 0.3));
    s->SetLoops(Tween::kInfinite);
  }
  world.Frame();
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sf
