/*
 * Loads the tower records and registers a template for each tower kind. Nothing is registered if a
 * record fails to load. When a template runs, BuildTower sets up health, an aim point, one box for
 * the standing tower and the Tower component, then adds the drums, platform, merlons and flag as
 * separate bodies that the Tower component is given to hold. The gunner comes last, from a unit
 * template of its own.
 */
#include "game/templates/tower_template.h"

#include <cmath>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/combat/tower.h"
#include "game/content/data_record.h"
#include "game/content/unit_names.h"
#include "game/templates/looks.h"

namespace sf::tower_scene {
namespace {
using looks::Part;

struct TowerKind {
  const char* name;  // template
  const char* file;  // under towers/
  const char* gunner;
};
// The registered templates keep references to these rows, so the table has to live as long as they
// do; at namespace scope it does.
const TowerKind TOWERS[] = {
    {unit_names::ENEMY_TOWER, "enemy_tower.json", unit_names::TOWER_GUNNER},
};

// Three stone drums, narrowing upward, under a platform with merlons and a flag.
struct Drum {
  float radius, height;
};
const Drum DRUMS[] = {{1.5f, 1.6f}, {1.4f, 1.6f}, {1.3f, 1.6f}};
constexpr float PLATFORM_RADIUS = 1.8f, PLATFORM_HEIGHT = 0.4f;
// Must equal the drum heights plus the platform: 3 * 1.6 + 0.4 = 5.2. The drums and platform are
// stacked by their own heights, but the merlons, flag, gunner and standing box are placed from
// this value, so change them together.
constexpr float TOP = 5.2f;  // the platform's top: where the gunner stands
constexpr float MERLON = 0.55f;
constexpr float STONE_DENSITY = 60;  // kg per cubic metre of the pieces' bounds: they fall heavy
constexpr float SCATTER_SPEED = 3;   // metres per second out from the axis as it falls
constexpr int HULL_SIDES = 10;

MaterialRef Stone() {
  static const MaterialRef m = MakeMaterial("TowerStone", ColorFromHex("#9A928A"));
  return m;
}
MaterialRef Dark() {
  static const MaterialRef m = MakeMaterial("TowerAccent", ColorFromHex("#3A2E2B"));
  return m;
}

std::string Fault(const TowerData& d) {
  if (d.healthPoints <= 0) return "field \"healthPoints\" must be above 0";
  return {};
}

// A loose piece: kinematic and without a volume until the tower falls.
struct Piece {
  GameObject& go;
  Rigidbody& rb;
  ConvexHullCollider& hull;
};
Piece AddPiece(GameObject& root, const char* name, Vec3 at, std::vector<Vec3> hullPoints,
               float volume) {
  GameObject& go = root.world().CreateObject(name, &root.transform());
  go.transform().SetLocalPosition(at);
  auto& rb = go.AddComponent<Rigidbody>();
  rb.SetMass(volume * STONE_DENSITY);
  auto& hull = go.AddComponent<ConvexHullCollider>();
  hull.SetPoints(std::move(hullPoints));
  return {go, rb, hull};
}

// A cylinder's outline of `sides` round a centre at its middle.
std::vector<Vec3> CylinderPoints(float radius, float height) {
  std::vector<Vec3> points;
  // Gives a lower and an upper point at each of ten angles, 36 degrees apart: 20 points that make
  // a ten-sided prism just inside the round look.
  for (int i = 0; i < HULL_SIDES; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / HULL_SIDES;
    for (float y : {-height / 2, height / 2})
      points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
  }
  return points;
}
std::vector<Vec3> BoxPoints(Vec3 size) {
  std::vector<Vec3> points;
  // Eight corners around the origin, each half the size away on each axis.
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) points.push_back(Vec3(x, y, z) * size);
  return points;
}

void BuildTower(GameObject& root, const TowerKind& kind, std::shared_ptr<const TowerData> data) {
  World& world = root.world();
  auto& live = root.AddComponent<Live>();
  live.fractionSide = FractionSide::Enemy;
  live._health = data->healthPoints;
  GameObject& aim = world.CreateObject("AimPoint", &root.transform());
  // 5.2 * 0.6 = 3.12 up, near the top of the second drum, which spans 1.6 to 3.2.
  aim.transform().SetLocalPosition({0, TOP * 0.6f, 0});
  live.hitPosition = &aim;
  // Standing, one box takes the hits, stops the tank and holds a fallen gunner.
  auto& volume = root.AddComponent<BoxCollider>();
  // Centring at half the height puts the box's base at the root and its top level with the
  // gunner's feet.
  volume.SetCenter({0, TOP / 2, 0});
  volume.SetSize({2 * PLATFORM_RADIUS, TOP, 2 * PLATFORM_RADIUS});
  auto& tower = root.AddComponent<Tower>();
  tower.towerData = std::move(data);
  tower.scatterSpeed = SCATTER_SPEED;
  // Bodies and hulls are added in pairs, so one index means the same piece in both lists.
  const auto keep = [&tower](const Piece& p) {
    tower.rbs.emplace_back(&p.rb);
    tower.meshes.emplace_back(&p.hull);
  };

  float y = 0;
  for (const Drum& d : DRUMS) {
    // The volume is that of the square box round the drum, not of the cylinder: the lowest gives 4
    // * 1.5 * 1.5 * 1.6 = 14.4 cubic metres, so 864 kg at STONE_DENSITY. The piece's origin is its
    // middle, hence the half height added to `y`.
    const Piece drum =
        AddPiece(root, "Drum", {0, y + d.height / 2, 0}, CylinderPoints(d.radius, d.height),
                 4 * d.radius * d.radius * d.height);
    // The cylinder shape is 1 wide and 2 high, so its scale takes the full diameter but half the
    // height.
    Part(drum.go, "Stone", PrimitiveType::Cylinder, Vec3(0),
         {2 * d.radius, d.height / 2, 2 * d.radius}, Stone());
    // Slightly wider than the drum, 0.03 on each side, so that the band shows outside the stone.
    Part(drum.go, "Band", PrimitiveType::Cylinder, {0, d.height / 2 - 0.12f, 0},
         {2 * d.radius + 0.06f, 0.1f, 2 * d.radius + 0.06f}, looks::Enemy());
    keep(drum);
    y += d.height;
  }
  const Piece platform = AddPiece(root, "Platform", {0, y + PLATFORM_HEIGHT / 2, 0},
                                  CylinderPoints(PLATFORM_RADIUS, PLATFORM_HEIGHT),
                                  4 * PLATFORM_RADIUS * PLATFORM_RADIUS * PLATFORM_HEIGHT);
  Part(platform.go, "Floor", PrimitiveType::Cylinder, Vec3(0),
       {2 * PLATFORM_RADIUS, PLATFORM_HEIGHT / 2, 2 * PLATFORM_RADIUS}, Dark());
  keep(platform);
  for (int i = 0; i < 4; ++i) {
    // The half step puts the merlons at 45, 135, 225 and 315 degrees, with their centres 1.8 -
    // 0.275 = 1.525 from the axis.
    const float a = (static_cast<float>(i) + 0.5f) * 1.5707963f;
    const float r = PLATFORM_RADIUS - MERLON / 2;
    const Piece merlon =
        AddPiece(root, "Merlon", {r * std::cos(a), TOP + MERLON / 2, r * std::sin(a)},
                 BoxPoints(Vec3(MERLON)), MERLON * MERLON * MERLON);
    Part(merlon.go, "Block", PrimitiveType::Box, Vec3(0), Vec3(MERLON), looks::Enemy());
    keep(merlon);
  }
  // The flag: enemies carry a shape of their own, not only a colour.
  const Piece flag =
      AddPiece(root, "Flag", {-1.15f, TOP + 1, -0.2f}, BoxPoints({0.9f, 2, 0.12f}), 0.2f);
  Part(flag.go, "Pole", PrimitiveType::Cylinder, {-0.4f, 0, 0}, {0.08f, 1, 0.08f}, Dark());
  Part(flag.go, "Cloth", PrimitiveType::Box, {0, 0.7f, 0}, {0.8f, 0.5f, 0.04f}, looks::Enemy());
  keep(flag);

  GameObject* gunner = world.Instantiate(kind.gunner, &root.transform(), Vec3(0), kIdentity);
  // The tower is already complete here, so without a gunner it still stands and only `tower.bot`
  // is left unassigned.
  if (!gunner) return;
  gunner->transform().SetLocalPosition({0, TOP, 0});
  // It stands on the tower, not on the ground's navigation mesh.
  if (auto* agent = gunner->GetComponent<NavAgent>()) agent->SetEnabled(false);
  tower.bot = gunner->GetComponent<BaseBotAI>();
}
}  // namespace

std::optional<TowerContent> LoadContent(const std::filesystem::path& folder, std::string* error) {
  return LoadRecordsByName<TowerData>(folder / "towers", TOWERS, Fault, error);
}

bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error) {
  const auto content = LoadContent(contentFolder, error);
  if (!content) return false;
  // The lambda holds the record by shared pointer, so the record outlives the local `content` map.
  // The lookup relies on the loader giving a record for each row of TOWERS.
  for (const TowerKind& kind : TOWERS)
    world.templates().Register(kind.name, [&kind, data = content->find(kind.name)->second](
                                              GameObject& root) { BuildTower(root, kind, data); });
  return true;
}

}  // namespace sf::tower_scene
