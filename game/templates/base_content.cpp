/*
 * Turns a level's layout into the objects of its base, all of them under `levelRoot`. The ground,
 * apron, floor and obstacles are plain boxes drawn in the materials of the level's look, while
 * build spots, coins and cheat zones get components that carry the play. Build spots must exist
 * before the tour is set up, since its stops are found by name among the builders just made.
 */
#include "game/templates/base_content.h"

#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/content/level_catalog.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/building_viewer.h"
#include "game/economy/cheat_coin_area.h"
#include "game/economy/level_coins.h"
#include "game/templates/barrack_template.h"
#include "game/templates/child_object.h"
#include "game/templates/looks.h"
#include "game/ui/home_point.h"

namespace sf {
namespace {
constexpr float TOUR_SPEED = 20;

}  // namespace

void BuildBaseContent(GameObject& levelRoot, const LevelLayout& layout) {
  Child(levelRoot, "HomePoint", LevelCatalog::ToVec3(layout.baseArea.center))
      .AddComponent<HomePoint>();
  const LayoutBox& ground = layout.ground;
  // The result may be null, in which case the first entry of GROUND_LOOKS is used.
  const GroundLook* look = FindGroundLook(layout.look);
  const looks::GroundMaterials& materials = looks::Ground(look ? *look : GROUND_LOOKS[0]);
  looks::Part(levelRoot, "GroundLook", PrimitiveType::Box, LevelCatalog::ToVec3(ground.center),
              LevelCatalog::ToVec3(ground.size), materials.ground);
  // Darker ground beyond the level's edge, so that no view shows sky under the horizon.
  constexpr float APRON = 200;
  // Sunk by 0.03 so that it does not flicker against the ground where the two overlap. APRON
  // counts twice because it is added on both sides: a ground 60 wide gets an apron 460 wide, 200
  // of it beyond each edge.
  looks::Part(levelRoot, "GroundApron", PrimitiveType::Box,
              LevelCatalog::ToVec3(ground.center) - Vec3(0, 0.03f, 0),
              LevelCatalog::ToVec3(ground.size) + Vec3(2 * APRON, 0, 2 * APRON), materials.beyond);
  const LayoutBox& base = layout.baseArea;
  // The area's own height is ignored: the slab is 0.02 thick and raised by half of that, so it
  // stands on the level of the area's centre.
  looks::Part(levelRoot, "BaseFloor", PrimitiveType::Box,
              LevelCatalog::ToVec3(base.center) + Vec3(0, 0.01f, 0),
              {base.size[0], 0.02f, base.size[2]}, looks::Concrete());
  for (size_t i = 0; i < layout.obstacles.size(); ++i)
    looks::Part(levelRoot, "ObstacleLook " + std::to_string(i + 1), PrimitiveType::Box,
                LevelCatalog::ToVec3(layout.obstacles[i].center),
                LevelCatalog::ToVec3(layout.obstacles[i].size), materials.obstacle);
  GameObject& spots = Child(levelRoot, "BuildSpots");
  std::vector<BarracksBuilder*> built;
  for (const LayoutBuildSpot& place : layout.buildSpots)
    built.push_back(&BuildBarrack(spots, place));

  if (!layout.buildingTour.empty()) {
    auto& viewer = Child(levelRoot, "BuildingViewer").AddComponent<BuildingViewer>();
    viewer.speed = TOUR_SPEED;
    // The outer loop runs over the names, so the camera visits spots in tour order and not in
    // build order. A name without a spot adds no stop, and a repeated name adds its spot again.
    for (const std::string& name : layout.buildingTour)
      for (BarracksBuilder* spot : built)
        if (spot->barrackName == name) viewer.cameraTargets.emplace_back(&spot->gameObject());
  }

  auto& coins = Child(levelRoot, "Coins").AddComponent<LevelCoins>();
  for (const auto& p : layout.coins) coins.positions.push_back(LevelCatalog::ToVec3(p));

  for (size_t i = 0; i < layout.cheatZones.size(); ++i) {
    const LayoutBox& box = layout.cheatZones[i];
    GameObject& zone =
        Child(levelRoot, "CheatZone " + std::to_string(i + 1), LevelCatalog::ToVec3(box.center));
    // The zone's size is set through the object's scale; the collider keeps its default size and
    // is stretched by it.
    zone.transform().SetLocalScale(LevelCatalog::ToVec3(box.size));
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<CheatCoinArea>();
  }
}

}  // namespace sf
