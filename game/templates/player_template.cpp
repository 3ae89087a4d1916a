#include "game/templates/player_template.h"

#include <iterator>

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/content/data_record.h"
#include "game/core/game_layers.h"
#include "game/economy/loot_collection_area.h"
#include "game/economy/reward_spawner.h"
#include "game/economy/tier_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_guns_data.h"
#include "game/player/player_live.h"
#include "game/player/player_mover.h"
#include "game/player/player_weapon.h"
#include "game/player/player_weapon_handler.h"
#include "game/player/tower_rotater.h"
#include "game/templates/combat_sounds.h"
#include "game/templates/combat_templates.h"
#include "game/templates/looks.h"

namespace sf {
namespace {
constexpr float COLLECTOR_RADIUS = 3.5f;
const Vec3 HULL_SIZE{2.4f, 1.2f, 3.4f};
const Vec3 TURRET_AT{0, 1.35f, -0.2f};
// Where the extra guns sit on the turret: the sides first, then the roof.
const Vec3 EXTRA_GUN_MOUNTS[] = {
    {-0.95f, 0.1f, 0.1f}, {0.95f, 0.1f, 0.1f}, {-0.45f, 0.4f, -0.3f}, {0.45f, 0.4f, -0.3f}};
constexpr float RING_WIDTH = 0.35f;  // metres, once the ring is scaled to the sphere
const Quat ALONG_Z = AngleAxis(90, kRight);

// Box hull and two treads.
std::vector<GameObject*> BuildHullLook(GameObject& tank) {
  using looks::Part;
  return {
      &Part(tank, "Hull", PrimitiveType::Box, {0, 0.75f, 0}, {2.2f, 0.7f, 3.2f}, looks::Friend()),
      &Part(tank, "TreadLeft", PrimitiveType::Box, {-1.2f, 0.4f, 0}, {0.55f, 0.8f, 3.5f},
            looks::Tread()),
      &Part(tank, "TreadRight", PrimitiveType::Box, {1.2f, 0.4f, 0}, {0.55f, 0.8f, 3.5f},
            looks::Tread()),
  };
}

GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition) {
  GameObject& go = parent.world().CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  return go;
}

// Barrels side by side along x, each with its muzzle just past its end.
struct BarrelStyle {
  Vec3 centre;  // of the middle barrel
  Vec3 scale;
  float spacing;
  MaterialRef material;
};
void AddBarrels(GameObject& gun, PlayerWeapon& weapon, int count, const BarrelStyle& style) {
  const float first = -style.spacing * 0.5f * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    const Vec3 at = style.centre + Vec3(first + style.spacing * static_cast<float>(i), 0, 0);
    looks::Part(gun, "Barrel", PrimitiveType::Cylinder, at, style.scale, style.material, ALONG_Z);
    weapon.shootPoint.emplace_back(&Child(gun, "Muzzle", at + Vec3(0, 0, style.scale.y + 0.1f)));
  }
}

PlayerWeapon& AddGun(GameObject& go, const PlayerTankContent::Gun& gun, const BarrelStyle& style) {
  auto& weapon = go.AddComponent<PlayerWeapon>();
  weapon.weaponData = gun.weaponData;
  weapon.shootSound = CombatSound(gun.weaponData->shootSound);
  weapon.shootCount = gun.shootCount;
  AddBarrels(go, weapon, gun.muzzles, style);
  return weapon;
}

// The round turret with the main gun's long barrels.
PlayerWeapon& BuildMainGun(GameObject& turret, const PlayerTankContent::Gun& gun) {
  looks::Part(turret, "Turret", PrimitiveType::Cylinder, Vec3(0), {1.5f, 0.25f, 1.5f},
              looks::Friend());
  return AddGun(Child(turret, "MainGun", Vec3(0)), gun,
                {{0, 0.05f, 1.5f}, {0.24f, 1.0f, 0.24f}, 0.3f, looks::Accent()});
}

// A box pod with a short barrel per muzzle, hidden until the damage upgrades show it.
PlayerWeapon& BuildExtraGun(GameObject& turret, const PlayerTankContent::Gun& gun, Vec3 mount) {
  GameObject& go = Child(turret, "DamageGun", mount);
  looks::Part(go, "Pod", PrimitiveType::Box, Vec3(0), {0.4f, 0.3f, 0.8f}, looks::Accent());
  PlayerWeapon& weapon =
      AddGun(go, gun, {{0, 0.02f, 0.7f}, {0.09f, 0.35f, 0.09f}, 0.14f, looks::Tread()});
  go.SetActive(false);
  return weapon;
}

// The turret that turns to the nearest enemy, its sphere, the ring round the tank and the
// guns with the handler that fires them.
void BuildTurret(GameObject& tank, const PlayerTankContent& content) {
  GameObject& turret = Child(tank, "Tower", TURRET_AT);
  turret.SetLayer(game_layers::PLAYER);  // meets units, not the coins
  turret.AddComponent<SensorSphere>();
  auto& rotater = turret.AddComponent<TowerRotater>();
  rotater.playerData = content.data;
  rotater.bodyRotation = &Child(tank, "TowerRest", TURRET_AT + Vec3(0, 0, 10));

  GameObject& ring = Child(tank, "RangeRing", Vec3(0));
  const float scale = content.data.triggerRadius * TowerRotater::RING_PER_TRIGGER_RADIUS;
  looks::Ring(ring, 1, looks::Friend(), looks::Accent(),
              {96, RING_WIDTH / scale, 0.04f / scale, 0.03f / scale});
  rotater.attackRadiusTransform = &ring;

  auto& handler = tank.AddComponent<PlayerWeaponHandler>();
  handler.towerRotater = &rotater;
  handler.weapons.emplace_back(&BuildMainGun(turret, content.guns.front()));
  for (size_t i = 1; i < content.guns.size(); ++i)
    handler.weapons.emplace_back(&BuildExtraGun(turret, content.guns[i], EXTRA_GUN_MOUNTS[i - 1]));
}
}  // namespace

std::optional<PlayerTankContent> LoadPlayerTank(const std::filesystem::path& folder,
                                                const std::string& playerDataFile,
                                                std::string* error) {
  PlayerTankContent content;
  auto data = LoadDataRecord<PlayerData>(folder / playerDataFile, error);
  const auto combat = data ? combat_scene::LoadContent(folder, error) : std::nullopt;
  const auto layout =
      combat ? LoadDataRecord<PlayerGunsData>(folder / PLAYER_GUNS_FILE, error) : std::nullopt;
  if (!layout) return std::nullopt;
  content.data = *data;
  const auto fail = [&](const std::string& why) {
    if (error) *error = (folder / PLAYER_GUNS_FILE).string() + ": " + why;
    return std::nullopt;
  };
  if (layout->weapons.empty() || layout->weapons.size() > 1 + std::size(EXTRA_GUN_MOUNTS))
    return fail("field \"weapons\" must hold 1 to " +
                std::to_string(1 + std::size(EXTRA_GUN_MOUNTS)) + " guns");
  for (size_t i = 0; i < layout->weapons.size(); ++i) {
    const PlayerGunData& gun = layout->weapons[i];
    const auto record = combat->tankWeapons.find(gun.weaponData);
    if (record == combat->tankWeapons.end())
      return fail("field \"weapons[" + std::to_string(i) +
                  "].weaponData\" names no tank weapon: \"" + gun.weaponData + "\"");
    content.guns.push_back({record->second, gun.shootCount, gun.muzzles});
  }
  return content;
}

void BuildPlayerTank(GameObject& root, const PlayerTankContent& content) {
  World& world = root.world();
  game_layers::SetUp(world);
  root.SetName("Player");
  root.SetLayer(game_layers::PLAYER);
  root.SetTag("Player");

  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(20);
  body.SetUseGravity(false);  // the base is flat: the tank stays on the ground plane
  body.SetFreezePosition({false, true, false});
  body.SetFreezeRotation({true, true, true});
  auto& hull = root.AddComponent<BoxCollider>();
  hull.SetSize(HULL_SIZE);
  hull.SetCenter({0, HULL_SIZE.y / 2, 0});

  root.AddComponent<PlayerController>().playerData = content.data;
  root.AddComponent<PlayerMover>().layerMask = 1u << game_layers::OBSTACLE;

  GameObject& tank = world.CreateObject("Tank", &root.transform());
  auto& live = tank.AddComponent<PlayerLive>();
  live.fractionSide = FractionSide::Friend;
  BuildHullLook(tank);
  BuildTurret(tank, content);
  auto& tiers = root.AddComponent<TierHandler>();
  tiers.deadMat = looks::Burnt();
  for (MeshRenderer* part : tank.GetComponentsInChildren<MeshRenderer>(true))
    if (part->gameObject().name() != "RingSegment") tiers.meshes.emplace_back(part);
  GameObject& aim = world.CreateObject("HitPosition", &tank.transform());
  aim.transform().SetLocalPosition({0, 0.8f, 0});
  GameObject& barPoint = world.CreateObject("HealthBarPosition", &tank.transform());
  barPoint.transform().SetLocalPosition({0, 6, 0});  // clear of the turret and the coins flying in
  live.ChangeHitPosition(aim, barPoint);

  GameObject& collector = world.CreateObject("LootCollector", &root.transform());
  collector.SetLayer(game_layers::COLLECTOR);
  auto& area = collector.AddComponent<SphereCollider>();
  area.SetTrigger(true);
  area.SetRadius(COLLECTOR_RADIUS);
  collector.AddComponent<LootCollectionArea>();

  // The reward screen's coins spill just ahead of the tank, where it collects them.
  GameObject& spill = world.CreateObject("RewardSpawner", &root.transform());
  spill.transform().SetLocalPosition({0, 1.5f, 4});
  spill.AddComponent<RewardSpawner>();
}

}  // namespace sf
