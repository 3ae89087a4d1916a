#include "game/templates/player_template.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/core/game_layers.h"
#include "game/economy/loot_collection_area.h"
#include "game/economy/reward_spawner.h"
#include "game/economy/tier_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/player_mover.h"
#include "game/templates/looks.h"

namespace sf {
namespace {
constexpr float COLLECTOR_RADIUS = 3.5f;
const Vec3 HULL_SIZE{2.4f, 1.2f, 3.4f};

// Box hull, two treads, a round turret and a long barrel.
std::vector<GameObject*> BuildTankLook(GameObject& tank) {
  using looks::Part;
  const Quat alongZ = AngleAxis(90, kRight);
  return {
      &Part(tank, "Hull", PrimitiveType::Box, {0, 0.75f, 0}, {2.2f, 0.7f, 3.2f}, looks::Friend()),
      &Part(tank, "TreadLeft", PrimitiveType::Box, {-1.2f, 0.4f, 0}, {0.55f, 0.8f, 3.5f},
            looks::Tread()),
      &Part(tank, "TreadRight", PrimitiveType::Box, {1.2f, 0.4f, 0}, {0.55f, 0.8f, 3.5f},
            looks::Tread()),
      &Part(tank, "Turret", PrimitiveType::Cylinder, {0, 1.35f, -0.2f}, {1.5f, 0.25f, 1.5f},
            looks::Friend()),
      &Part(tank, "Barrel", PrimitiveType::Cylinder, {0, 1.4f, 1.3f}, {0.24f, 1.0f, 0.24f},
            looks::Accent(), alongZ),
  };
}
}  // namespace

void BuildPlayerTank(GameObject& root, const PlayerData& data) {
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

  root.AddComponent<PlayerController>().playerData = data;
  root.AddComponent<PlayerMover>().layerMask = 1u << game_layers::OBSTACLE;

  GameObject& tank = world.CreateObject("Tank", &root.transform());
  auto& live = tank.AddComponent<PlayerLive>();
  live.fractionSide = FractionSide::Friend;
  auto& tiers = root.AddComponent<TierHandler>();
  tiers.deadMat = looks::Burnt();
  for (GameObject* part : BuildTankLook(tank))
    tiers.meshes.emplace_back(part->GetComponent<MeshRenderer>());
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
