#include "game/templates/base_content.h"

#include "engine/audio/audio_clip.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/audio/audio_manager.h"
#include "game/content/level_catalog.h"
#include "game/core/game_layers.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/building_viewer.h"
#include "game/economy/cheat_coin_area.h"
#include "game/economy/level_coins.h"
#include "game/templates/looks.h"
#include "game/templates/sounds.h"
#include "game/ui/build_spot_show.h"
#include "game/ui/coin_look.h"
#include "game/ui/home_point.h"

namespace sf {
namespace {
const Vec3 SPOT_SIZE{5, 2, 5};
constexpr float TOUR_SPEED = 20;
const Vec3 IN_FRONT{0, 0, -6};
constexpr float LINE_WIDTH = 0.18f;
constexpr float LINE_HEIGHT = 0.05f;

// Where the barrack's units stand: a row of white-framed places.
void UnitSlots(GameObject& parent, Vec2 area) {
  constexpr int COLUMNS = 3, ROWS = 2;
  const Vec2 cell(area.x / COLUMNS, area.y / ROWS);
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLUMNS; ++c) {
      const Vec3 at(-area.x * 0.5f + cell.x * (c + 0.5f), LINE_HEIGHT,
                    -area.y * 0.5f + cell.y * (r + 0.5f));
      looks::Part(parent, "Slot", PrimitiveType::Box, at, {cell.x * 0.8f, 0.04f, cell.y * 0.8f},
                  looks::Accent());
      looks::Part(parent, "SlotInside", PrimitiveType::Box, at + Vec3(0, 0.01f, 0),
                  {cell.x * 0.8f - 2 * LINE_WIDTH, 0.04f, cell.y * 0.8f - 2 * LINE_WIDTH},
                  looks::Concrete());
    }
}

// A rising chime, as for every finished building work.
std::shared_ptr<const AudioClip> BuiltChime() {
  static const std::shared_ptr<const AudioClip> clip = [] {
    auto chime = sounds::Chime("built", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.09f);
    chime->SetMaxVoices(1);
    return chime;
  }();
  return clip;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 localPosition = Vec3(0)) {
  GameObject& go = parent.world().CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  return go;
}

BarracksBuilder& BuildSpot(GameObject& group, const LayoutBuildSpot& place) {
  GameObject& barrack = Child(group, place.barrackName, LevelCatalog::ToVec3(place.position));
  // The spot and, once built, the unit slots lie in front of the building.
  GameObject& spotObject = Child(barrack, "BuildSpot", IN_FRONT);
  auto& volume = spotObject.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize(SPOT_SIZE);
  auto& spot = spotObject.AddComponent<BarracksBuilder>();
  spot.barrackName = place.barrackName;
  spot.prise = place.prise;
  GameObject& factory = Child(barrack, "Factory");
  const Vec3 buildingCentre{0, 1.5f, 0}, buildingSize{4, 3, 4};
  looks::Part(factory, "Building", PrimitiveType::Box, buildingCentre, buildingSize,
              looks::Friend());
  // Shown once built: from then on the tank drives around it.
  factory.SetLayer(game_layers::OBSTACLE);
  auto& walls = factory.AddComponent<BoxCollider>();
  walls.SetCenter(buildingCentre);
  walls.SetSize(buildingSize);
  looks::Part(factory, "Roof", PrimitiveType::Box, {0, 3.1f, 0}, {4.4f, 0.25f, 4.4f},
              looks::Tread());
  looks::Part(factory, "FlagPole", PrimitiveType::Cylinder, {1.6f, 4.4f, -1.6f},
              {0.14f, 1.2f, 0.14f}, looks::Accent());
  looks::Part(factory, "Flag", PrimitiveType::Box, {2.25f, 5.1f, -1.6f}, {1.2f, 0.75f, 0.06f},
              looks::Friend());
  spot.factory = &factory;
  GameObject& slots = Child(barrack, "UnitPos", IN_FRONT);
  UnitSlots(slots, {SPOT_SIZE.x, SPOT_SIZE.z});
  spot.unitPos = &slots;
  GameObject& marking = Child(spotObject, "BuildPlace");
  // White dashes: a place still to be built.
  looks::Outline(marking, {SPOT_SIZE.x, SPOT_SIZE.z},
                 {LINE_WIDTH, 1, 0.6f, looks::Accent(), looks::Accent()});
  looks::Part(marking, "Coin", PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.2f, 0.05f, 1.2f},
              looks::Gold());
  spot.buildPlace = &marking;

  auto& show = spotObject.AddComponent<BuildSpotShow>();
  show.spot = &spot;
  show.into = &factory;
  show.audio = &spotObject.AddComponent<AudioManager>();
  show.builtSound = {"Built", BuiltChime()};
  show.makeCoin = [](GameObject& parent) -> GameObject& {
    GameObject& coin = looks::Part(parent, "PaidCoin", PrimitiveType::Cylinder, Vec3(0),
                                   {0.8f, 0.1f, 0.8f}, looks::Gold());
    coin.AddComponent<CoinLook>();
    return coin;
  };
  return spot;
}
}  // namespace

void BuildBaseContent(GameObject& levelRoot, const LevelLayout& layout) {
  Child(levelRoot, "HomePoint", LevelCatalog::ToVec3(layout.baseArea.center))
      .AddComponent<HomePoint>();
  const LayoutBox& ground = layout.ground;
  looks::Part(levelRoot, "GroundLook", PrimitiveType::Box, LevelCatalog::ToVec3(ground.center),
              LevelCatalog::ToVec3(ground.size), looks::Sand());
  // Darker sand beyond the level's edge, so that no view shows sky under the horizon.
  constexpr float APRON = 200;
  looks::Part(levelRoot, "GroundApron", PrimitiveType::Box,
              LevelCatalog::ToVec3(ground.center) - Vec3(0, 0.03f, 0),
              LevelCatalog::ToVec3(ground.size) + Vec3(2 * APRON, 0, 2 * APRON), looks::FarSand());
  const LayoutBox& base = layout.baseArea;
  looks::Part(levelRoot, "BaseFloor", PrimitiveType::Box,
              LevelCatalog::ToVec3(base.center) + Vec3(0, 0.01f, 0),
              {base.size[0], 0.02f, base.size[2]}, looks::Concrete());
  for (size_t i = 0; i < layout.obstacles.size(); ++i)
    looks::Part(levelRoot, "ObstacleLook " + std::to_string(i + 1), PrimitiveType::Box,
                LevelCatalog::ToVec3(layout.obstacles[i].center),
                LevelCatalog::ToVec3(layout.obstacles[i].size), looks::Tread());
  GameObject& spots = Child(levelRoot, "BuildSpots");
  std::vector<BarracksBuilder*> built;
  for (const LayoutBuildSpot& place : layout.buildSpots) built.push_back(&BuildSpot(spots, place));

  if (!layout.buildingTour.empty()) {
    auto& viewer = Child(levelRoot, "BuildingViewer").AddComponent<BuildingViewer>();
    viewer.speed = TOUR_SPEED;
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
    zone.transform().SetLocalScale(LevelCatalog::ToVec3(box.size));
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<CheatCoinArea>();
  }
}

}  // namespace sf
