/*
 * Measures the navigation mesh being built from geometry, being read back from its bytes, and
 * carrying a moving crowd. The three benchmarks share one battlefield, made on first use and then
 * kept, so their figures refer to the same level. The crowd benchmark drives whole world frames
 * and counts simulated time in frames, so its re-aiming does not depend on how fast the machine
 * runs.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

// A 200 x 200 m battlefield: a floor, 150 buildings and crates, and a few long walls.
const NavGeometry& Battlefield() {
  static const NavGeometry level = [] {
    NavGeometry g;
    g.AddQuad({0, 0, 0}, {200, 200});
    // The fixed seed gives the same obstacles on every run, which keeps results comparable.
    Random random(7);
    for (int i = 0; i < 150; ++i) {
      const Vec3 at{random.Range(-90.0f, 90.0f), 0, random.Range(-90.0f, 90.0f)};
      const Vec3 half{random.Range(0.5f, 5.0f), random.Range(0.5f, 4.0f), random.Range(0.5f, 5.0f)};
      // The centre sits at half the height, so the box stands on the floor: half.y = 2 spans 0 to
      // 4 m.
      g.AddBox({at.x, half.y, at.z}, half, random.Range(0.0f, 90.0f));
    }
    // Walls are 80 m long and shifted sideways by half their z: x runs from -60 to 20 at z = -40,
    // and from -20 to 60 at z = 40.
    for (float z : {-40.0f, 0.0f, 40.0f}) g.AddBox({z * 0.5f, 1.5f, z}, {40, 1.5f, 0.5f});
    return g;
  }();
  return level;
}

void BM_NavMeshBuild(benchmark::State& state) {
  int polygons = 0;
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::Build(Battlefield(), {}, &error);
    if (!mesh)
      state.SkipWithError(error.c_str());
    else
      polygons = mesh->polygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMeshLoad(benchmark::State& state) {
  std::string error;
  const auto built = NavMesh::Build(Battlefield(), {}, &error);
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::FromBytes(built->bytes(), &error));
  state.counters["bytes"] = static_cast<double>(built->bytes().size());
}
BENCHMARK(BM_NavMeshLoad)->Unit(benchmark::kMillisecond);

// Two armies cross the level through each other, re-aimed every 1.5 s as the game does,
// and turn back when they arrive.
void BM_Crowd(benchmark::State& state) {
  World world;
  Navigation& nav = world.Get<Navigation>();
  std::string error;
  nav.SetMesh(NavMesh::Build(Battlefield(), {}, &error));
  const auto n = static_cast<int>(state.range(0));
  // Each army starts spread over an 80 x 45 m block in opposite corners.
  const Vec3 ends[2] = {{-95, 0, -95}, {15, 0, 50}};
  // Picks a row length that fits n / 2 units to the block's shape. For n = 1000, sqrt(500 * 80 /
  // 45) is 29.8, cut to 29, plus 1 makes 30 a row, 2.67 m apart in 17 rows. The added 1 also keeps
  // the divisor below from being zero.
  const int perRow = static_cast<int>(std::sqrt(static_cast<float>(n / 2) * 80 / 45)) + 1;
  const float spacing = 80.0f / static_cast<float>(perRow);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < n; ++i) {
    const int k = i / 2;
    const Vec3 home =
        ends[i % 2] +
        Vec3(static_cast<float>(k % perRow), 0, static_cast<float>(k / perRow)) * spacing;
    GameObject& go = world.CreateObject("unit");
    go.transform().SetPosition(home);
    NavAgent& a = go.AddComponent<NavAgent>();
    a.stoppingDistance = 2;
    agents.push_back(&a);
  }
  int frame = 0;
  int leg = 0;
  // Even units start at ends[0] and get ends[1] on leg 0; on leg 1 the index is (0 + 1 + 1) % 2 =
  // 0, which sends them back. Odd units mirror this.
  auto aim = [&] {
    for (int i = 0; i < n; ++i)
      agents[static_cast<size_t>(i)]->SetDestination(ends[(i + leg + 1) % 2]);
  };
  aim();
  for (auto _ : state) {
    if (++frame % 90 == 0) aim();
    // The turn comes after a fixed 4200 frames, not on a check of arrival. 4200 is no multiple of
    // 90, so the turn needs its own aim() to take effect at once.
    if (frame % (60 * 70) == 0) {
      ++leg;
      aim();
    }
    world.Frame();
  }
  int moving = 0, onMesh = 0;
  for (NavAgent* a : agents) {
    // The squared speed is compared, so 0.01 means faster than 0.1 m/s.
    moving += glm::length2(a->velocity()) > 0.01f;
    onMesh += a->isOnNavMesh();
  }
  state.counters["moving_at_end"] = moving;
  state.counters["on_mesh"] = onMesh;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Crowd)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
}  // namespace sf
