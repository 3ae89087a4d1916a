/*
 * Builds navigation meshes from a small level with one wall and an unreachable island, then checks
 * nearest points, routes, refusals, loading from bytes and the file cache. The expected numbers
 * follow from the level's measurements. The refusal tests break one thing per case and expect both
 * a null mesh and a filled error string. The cache test makes its calls in sequence on one folder,
 * so each result depends on the calls before it.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_cache.h"
#include "tests/engine/nav/nav_test_level.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed build
// comes back as null with its reason reported, so the caller must ASSERT the mesh before using it.
std::unique_ptr<NavMesh> BuildOrFail(const NavGeometry& g, const NavMeshSettings& s = {}) {
  std::string error;
  auto mesh = NavMesh::Build(g, s, &error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

TEST(NavMesh, SolidObstaclesAreCutOutWithTheAgentRadiusAround) {
  auto mesh = BuildOrFail(testing::WallLevel());
  ASSERT_TRUE(mesh);
  const auto open = mesh->NearestPoint({10, 0, 10});
  ASSERT_TRUE(open);
  EXPECT_NEAR(Distance(*open, {10, 0, 10}), 0, 0.25f);

  // Neither the floor inside the wall nor its top is walkable.
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 2, 0), Vec3(4, 1, 0.2f)}) {
    const auto q = mesh->NearestPoint(p);
    ASSERT_TRUE(q);
    EXPECT_FALSE(testing::InsideWall(*q)) << q->x << " " << q->y << " " << q->z;
    // The wall is 0.5 thick on either side of z = 0 and the agent's radius adds 0.4, so walkable
    // floor starts at |z| = 0.9. The points are far from the wall's ends at x = -8 and 8, so the
    // shortest way out is along z.
    EXPECT_GE(std::abs(q->z), 0.5f + 0.4f) << "no room left for the agent's radius";
    EXPECT_LT(q->y, 0.3f);
  }
  // The floor ends at z = 20, 80 m short of this point: the search gives up instead of snapping to
  // the far edge.
  EXPECT_FALSE(mesh->NearestPoint({0, 0, 100}));
}

TEST(NavMesh, ARouteGoesRoundTheWallAndStopsWhereTheMeshEnds) {
  auto mesh = BuildOrFail(testing::WallLevel());
  ASSERT_TRUE(mesh);
  const std::vector<Vec3> route = mesh->Route({0, 0, -5}, {0, 0, 5});
  ASSERT_GE(route.size(), 3u) << "a corner at an end of the wall";
  EXPECT_NEAR(Distance(route.front(), {0, 0, -5}), 0, 0.3f);
  EXPECT_NEAR(Distance(route.back(), {0, 0, 5}), 0, 0.3f);
  // Skips both ends, which lie near x = 0. Writing i + 1 < size() keeps the unsigned arithmetic
  // from wrapping on an empty route.
  for (size_t i = 1; i + 1 < route.size(); ++i)
    EXPECT_GT(std::abs(route[i].x), 8) << "round the end of the wall, not through it";

  const std::vector<Vec3> open = mesh->Route({-10, 0, 10}, {10, 0, 10});
  EXPECT_EQ(open.size(), 2u) << "a straight way needs no corner";
  // A target on a separate piece of mesh gives a partial route, not an empty one. The floor ends
  // at x = 20 and the island begins at 57, so a last point below 21 belongs to the floor.
  const std::vector<Vec3> island = mesh->Route({0, 0, 10}, {60, 0, 0});
  ASSERT_FALSE(island.empty());
  EXPECT_LT(island.back().x, 21) << "the island is not reached: the way ends at the floor's edge";
  EXPECT_TRUE(mesh->Route({0, 0, 100}, {0, 0, 5}).empty()) << "the start is off the mesh";
}

TEST(NavMesh, BadGeometryOrSettingsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavMeshSettings settings;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, {}});
  NavGeometry g = testing::WallLevel();
  // Three indices make a whole triangle, so the count stays a multiple of three and only the value
  // 9999 is at fault.
  g.indices.push_back(9999);
  g.indices.push_back(0);
  g.indices.push_back(1);
  cases.push_back({"index past the vertices", g, {}});
  g = testing::WallLevel();
  g.vertices[0].y = std::nanf("");
  cases.push_back({"non-finite vertex", g, {}});
  g = testing::WallLevel();
  g.obstacles[0].halfExtents.y = 0;
  cases.push_back({"flat obstacle", g, {}});
  NavMeshSettings s;
  s.agentRadius = -1;
  cases.push_back({"negative radius", testing::WallLevel(), s});
  s = {};
  s.maxSlope = 90;
  cases.push_back({"slope of 90", testing::WallLevel(), s});
  g = {};
  // All three corners have z = 0, so the triangle stands upright and has no walkable slope.
  g.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 0, 0}};
  g.indices = {0, 1, 2};
  cases.push_back({"only a wall", g, {}});
  g = {};
  g.AddQuad({0, 0, 0}, {40, 40});
  // The obstacle spans -30 to 30 in x and z while the floor ends at 20: the input is well formed,
  // but nothing walkable remains.
  g.obstacles.push_back({{0, 1, 0}, {30, 2, 30}, 0});
  cases.push_back({"everything blocked", g, {}});
  g = {};
  g.AddQuad({0, 0, 0}, {5000, 5000});  // 16,667 cells a side: under Detour's limit
  cases.push_back({"too many cells", g, {}});

  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the check in the
    // next.
    std::string error;
    EXPECT_FALSE(NavMesh::Build(c.geometry, c.settings, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(NavMesh, BytesLoadIntoTheSameMeshAndDamageIsCaught) {
  auto built = BuildOrFail(testing::WallLevel());
  ASSERT_TRUE(built);
  std::string error;
  auto loaded = NavMesh::FromBytes(built->bytes(), &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
  EXPECT_EQ(loaded->bytes(), built->bytes());
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(-15, 0, 7), Vec3(60, 0, 0)})
    EXPECT_EQ(*loaded->NearestPoint(p), *built->NearestPoint(p));

  std::vector<uint8_t> flipped = built->bytes();
  // One flipped bit changes the content but not the length, so the size alone cannot give it away.
  flipped[flipped.size() / 2] ^= 0x40;
  std::vector<uint8_t> truncated(built->bytes().begin(), built->bytes().end() - 10);
  std::vector<uint8_t> foreign = built->bytes();
  foreign[0] = 'X';
  for (const auto& bytes : {flipped, truncated, foreign, std::vector<uint8_t>{}}) {
    error.clear();
    EXPECT_FALSE(NavMesh::FromBytes(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

// A tile whose checksum is right but whose header or indices do not fit its data must never
// reach Detour, which trusts them.
TEST(NavMesh, ATileWhoseCountsOrIndicesDisagreeWithItsDataIsRefused) {
  const NavMeshSettings settings;
  std::string error;
  const std::vector<uint8_t> tile = BuildTileData(testing::WallLevel(), settings, &error);
  ASSERT_FALSE(tile.empty()) << error;
  // The untouched tile must load first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(NavMesh::FromTile(tile, settings, &error)) << error;
  const auto intAt = [](std::vector<uint8_t>& t, size_t offset) -> int32_t& {
    return *reinterpret_cast<int32_t*>(t.data() + offset);
  };
  // Byte offsets of 32-bit fields in Detour's dtMeshHeader, which opens the tile, and the size of
  // that header. They must follow the struct's layout: six fields come before polyCount, hence 24.
  constexpr size_t kPolyCount = 24, kVertCount = 28, kDetailMeshCount = 36, kBvNodeCount = 48,
                   kHeader = 100;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"one polygon more", [&](auto& t) { intAt(t, kPolyCount) += 1; }},
      {"vertices traded for bounding nodes",
       [&](auto& t) {
         // The total size implied by the header stays the same, so comparing it with the tile's
         // length is not enough to catch this case.
         intAt(t, kVertCount) -= 4;  // 48 bytes, the size of three bounding nodes
         intAt(t, kBvNodeCount) += 3;
       }},
      {"fewer detail meshes than polygons", [&](auto& t) { intAt(t, kDetailMeshCount) -= 1; }},
      {"a negative count", [&](auto& t) { intAt(t, kPolyCount) = -1; }},
      {"a corner index past the vertices",
       [&](auto& t) {
         // The vertices follow the header at three floats each, then come the polygons. Adding 4
         // skips a polygon's link field and lands on its first corner index.
         const size_t firstPoly = kHeader + 12 * static_cast<size_t>(intAt(t, kVertCount));
         *reinterpret_cast<uint16_t*>(t.data() + firstPoly + 4) = 0xfff0;
       }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = tile;
    c.damage(damaged);
    error.clear();
    EXPECT_FALSE(NavMesh::FromTile(damaged, settings, &error)) << c.what;
    // The wording shows that the consistency check refused the tile, not some later failure.
    EXPECT_NE(error.find("inconsistent"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(NavMeshCache, BakesOnceLoadsAfterAndRebuildsADamagedFile) {
  testing::TempFolder dir;
  LogCapture log;
  const NavGeometry level = testing::WallLevel();
  const NavMeshSettings settings;
  const auto file = dir.path() / "nav" / NavMeshCacheFileName(level, settings);

  NavMeshLoad first = LoadOrBuildNavMesh(level, settings, dir.path() / "nav");
  ASSERT_TRUE(first.mesh) << first.error;
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(std::filesystem::exists(file));
  NavMeshLoad second = LoadOrBuildNavMesh(level, settings, dir.path() / "nav");
  ASSERT_TRUE(second.mesh);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.mesh->bytes(), first.mesh->bytes());

  // Other geometry or other settings bake to another file.
  NavGeometry moved = level;
  moved.obstacles[0].centre.x += 1;
  NavMeshSettings wider;
  wider.agentRadius = 1;
  EXPECT_NE(NavMeshCacheFileName(moved, settings), NavMeshCacheFileName(level, settings));
  EXPECT_NE(NavMeshCacheFileName(level, wider), NavMeshCacheFileName(level, settings));

  // Half a file still exists under the right name, so the cache must judge the content, bake again
  // and replace it. The call after the repair proves the replacement by loading from the cache.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  NavMeshLoad repaired = LoadOrBuildNavMesh(level, settings, dir.path() / "nav");
  ASSERT_TRUE(repaired.mesh);
  EXPECT_FALSE(repaired.fromCache);
  EXPECT_TRUE(log.Contains("unusable"));
  EXPECT_TRUE(LoadOrBuildNavMesh(level, settings, dir.path() / "nav").fromCache);

  NavMeshLoad broken = LoadOrBuildNavMesh({}, settings, dir.path() / "nav");
  EXPECT_FALSE(broken.mesh);
  EXPECT_FALSE(broken.error.empty());
}

}  // namespace
}  // namespace sf
