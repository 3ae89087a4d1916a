#include "engine/core/spatial_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"

namespace sf::test {
namespace {

struct Point {
  float x, z;
  uint32_t id;
};

// The grid finds exactly what a scan of every item finds, for items inside the area, on its
// edges and far outside it, and ranges from a fraction of a cell to beyond the area.
TEST(SpatialGridTest, FindsWhatAFullScanFinds) {
  Random random(3);
  std::vector<Point> points;
  for (uint32_t i = 0; i < 3000; ++i) {
    const float spread = i % 10 == 0 ? 80.0f : 40.0f;  // a tenth outside the area
    points.push_back({random.Range(-spread, spread), random.Range(-spread, spread), i});
  }
  points.push_back({40, 40, 3000});  // on the far corner
  SpatialGrid<Point> grid;
  grid.SetArea(Vec2(-40), Vec2(40), 2);
  grid.Build(points);
  ASSERT_EQ(grid.size(), points.size());
  for (float range : {0.3f, 2.0f, 8.5f, 50.0f, 200.0f}) {
    for (int q = 0; q < 200; ++q) {
      const float x = random.Range(-60.0f, 60.0f), z = random.Range(-60.0f, 60.0f);
      std::vector<uint32_t> found, expected;
      grid.ForEachNear(x, z, range, [&](const Point& p, float dx, float dz, float dist2) {
        EXPECT_FLOAT_EQ(dx, p.x - x);
        EXPECT_FLOAT_EQ(dz, p.z - z);
        EXPECT_FLOAT_EQ(dist2, dx * dx + dz * dz);
        found.push_back(p.id);
      });
      for (const Point& p : points) {
        const float dx = p.x - x, dz = p.z - z;
        if (dx * dx + dz * dz < range * range) expected.push_back(p.id);
      }
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected) << "range " << range << " at " << x << ", " << z;
    }
  }
}

TEST(SpatialGridTest, KeepsTheGivenOrderWithinACellAndEmptiesOnRebuild) {
  SpatialGrid<Point> grid;
  grid.SetArea(Vec2(0), Vec2(10), 10);
  const std::vector<Point> points = {{5, 5, 2}, {1, 1, 0}, {9, 9, 1}};
  grid.Build(points);
  std::vector<uint32_t> order;
  grid.ForEachNear(5, 5, 20, [&](const Point& p, float, float, float) { order.push_back(p.id); });
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 0, 1}));
  grid.Build(std::span<const Point>());
  int calls = 0;
  grid.ForEachNear(5, 5, 20, [&](const Point&, float, float, float) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sf::test
