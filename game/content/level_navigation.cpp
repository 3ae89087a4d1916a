/*
 * Turns a level's boxes into navigation geometry and, when the component wakes, hands a finished
 * mesh to the world's Navigation. Awake works from the geometry and settings fields, so both must
 * be filled in before it runs.
 */
#include "game/content/level_navigation.h"

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/navigation.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "game/content/level_catalog.h"

namespace sf {

// Each position, centre and size read here needs three numbers, because ToVec3 indexes them
// unchecked.
NavGeometry LevelNavigation::GeometryOf(const LevelLayout& layout) {
  NavGeometry g;
  const Vec3 origin = LevelCatalog::ToVec3(layout.position);
  for (const LayoutBox& floor : layout.walkable) {
    const Vec3 c = origin + LevelCatalog::ToVec3(floor.center);
    const Vec3 s = LevelCatalog::ToVec3(floor.size);
    // The quad lies on the box's top face: with the level at height 0, a floor centred at -0.5 and
    // 1 high gives a quad at 0.
    g.AddQuad({c.x, c.y + s.y * 0.5f, c.z}, {s.x, s.z});
  }
  // Obstacles are stored with half sizes, so a block 4 wide is stored as 2.
  for (const LayoutBox& block : layout.obstacles)
    g.obstacles.push_back(
        {origin + LevelCatalog::ToVec3(block.center), LevelCatalog::ToVec3(block.size) * 0.5f, 0});
  return g;
}

void LevelNavigation::Awake() {
  Storage* storage = world().TryGet<Storage>();
  const auto folder = storage && storage->usable()
                          ? storage->folder() / CACHE_FOLDER
                          : std::filesystem::temp_directory_path() / "steelfront-navmesh";
  NavMeshLoad load = LoadOrBuildNavMesh(geometry, settings, folder);
  // On failure Navigation is left as it was and loadedFromCache stays false.
  if (!load.mesh) {
    Log::Error("Level navigation mesh could not be built: {}", load.error);
    return;
  }
  fromCache_ = load.fromCache;
  world().Get<Navigation>().SetMesh(std::move(load.mesh));
}

}  // namespace sf
