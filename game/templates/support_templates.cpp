/*
 * Turns the support tank's record into templates for the tank, its squad and the transport
 * helicopter. RegisterTemplates loads the record first and registers nothing if that fails. The
 * squad builder creates its tanks from the tank template by name, so that template must be
 * registered by the time a squad is built. BuildServices then gives the manager the names under
 * which it finds the squad and the helicopters. A finished tank waits inactive, with its
 * navigation off and its effects switched off.
 */
#include "game/templates/support_templates.h"

#include "engine/graphics/particle_system.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/pool/object_pools.h"
#include "game/audio/audio_manager.h"
#include "game/combat/base_weapon.h"
#include "game/combat/death_effects.h"
#include "game/combat/live.h"
#include "game/combat/shoot_point.h"
#include "game/combat/state_machine.h"
#include "game/combat/targets_detector.h"
#include "game/combat/weapon_manager.h"
#include "game/content/data_record.h"
#include "game/content/unit_names.h"
#include "game/core/game_layers.h"
#include "game/support/reward_support_tank.h"
#include "game/support/support_manager.h"
#include "game/support/support_tank_group.h"
#include "game/support/transport_helicopter.h"
#include "game/templates/child_object.h"
#include "game/templates/combat_sounds.h"
#include "game/templates/effect_looks.h"
#include "game/templates/looks.h"
#include "game/templates/support_bodies.h"
#include "game/templates/unit_bodies.h"
#include "game/templates/unit_templates.h"

namespace sf::support_scene {
namespace {

constexpr int TANK_TIER = 2;
constexpr float AGENT_RADIUS = 1.8f;
constexpr float STOPPING_DISTANCE = 0.2f;
constexpr float AIM_HEIGHT = 1;
constexpr float BAR_HEIGHT = 3.4f, BAR_WIDTH = 2.4f;
constexpr int HELICOPTER_PREWARM = 1;
// Where the squad's tanks come down around the drop point, the first one beside the player.
const Vec3 SQUAD_PLACES[] = {{5, 0, 1}, {-5, 0, 1}, {5, 0, -6}, {-5, 0, -6}};

// Dust where the tank lands and a thin exhaust behind it from then on.
GameObject& BuildLandingEffects(GameObject& tank) {
  // The dust and the exhaust share this parent, so that one switch at landing starts both.
  GameObject& fx = Child(tank, "FX");
  auto& dust = fx.AddComponent<ParticleSystem>();
  looks::SetBurst(dust,
                  {"LandingDust",
                   BlendMode::Alpha,
                   18,
                   {0.6f, 1.1f},
                   {1.5f, 3},
                   {0.6f, 1.2f},
                   "#D8C391",
                   85,
                   Gradient({{0, Vec3(1)}}, {{0, 0.8f}, {1, 0}})},
                  1);
  // Set after SetBurst, so that the burst's own settings cannot replace it.
  dust.shape = ParticleShape::Sphere;
  GameObject& pipe = Child(fx, "Exhaust", {0.7f, 1.2f, -1.7f});
  auto& smoke = pipe.AddComponent<ParticleSystem>();
  looks::SetStream(smoke, {"Exhaust",
                           BlendMode::Alpha,
                           6,
                           {0.6f, 1},
                           {0.6f, 1},
                           {0.25f, 0.45f},
                           "#7A7A7A",
                           15,
                           Gradient({{0, Vec3(1)}}, {{0, 0.5f}, {1, 0}})});
  fx.SetActive(false);
  return fx;
}

// `data` must not be null, as it is read here and also kept by the tank. The body returned by
// BuildTankBody is needed three times: for the hull, the muzzles and the turret.
void BuildTank(GameObject& root, const std::shared_ptr<const NPCData>& data) {
  root.SetLayer(game_layers::ARMY_UNIT);
  const unit_scene::Body body = unit_scene::BuildTankBody(root, FractionSide::Friend, TANK_TIER);
  unit_scene::AddVehicleHull(root, body);
  auto& deathEffects = root.AddComponent<DeadFXHandler>();
  deathEffects.deadFXPool = "Explosion";
  deathEffects.fireFX = unit_names::VEHICLE_DEAD;
  auto& rack = root.AddComponent<WeaponManager>();
  auto& live = root.AddComponent<Live>();
  live.fractionSide = FractionSide::Friend;
  live._health = TruncateHealth(data->healthPoints);
  // The aim point is a child, so it follows the tank and keeps its height of 1 above the root.
  live.hitPosition = &Child(root, "AimPoint", {0, AIM_HEIGHT, 0});
  auto& agent = root.AddComponent<NavAgent>();
  agent.speed = data->movementSpeed;
  agent.radius = AGENT_RADIUS;
  agent.stoppingDistance = STOPPING_DISTANCE;
  agent.SetEnabled(false);  // in the air until it lands
  root.AddComponent<AudioManager>();
  root.AddComponent<StateMachine>();

  // Sight needs an object of its own because an object has one layer, and the root already uses
  // ARMY_UNIT. The sphere is added before the detector that sizes it.
  GameObject& detector = Child(root, "Detector");
  detector.SetLayer(game_layers::ARMY_SIGHT);
  detector.AddComponent<SensorSphere>();
  detector.AddComponent<TargetsDetector>().isNewUnit = true;  // it sizes the sphere
  GameObject& weapon = Child(root, "Weapon");
  rack.guns = {&weapon.AddComponent<BaseWeapon>()};
  // One shoot point per muzzle of the body, placed under the weapon they belong to.
  for (const Vec3& at : body.muzzles) Child(weapon, "Muzzle", at).AddComponent<ShootPoint>();
  unit_scene::AddTurret(root, body);
  BuildHealthBar(root, BAR_HEIGHT, BAR_WIDTH);

  // Comes last, when the other components and children are in place. It receives the parachute and
  // the effects by pointer, since both have to be switched while the tank is in use.
  auto& tank = root.AddComponent<RewardSupportTank>();
  tank.botData = data;
  tank.shootSound = CombatSound(data->shootSound);
  tank.returnCooldownTime = RETURN_COOLDOWN_MS;
  tank.parachut = &BuildParachute(root);
  tank.fx = &BuildLandingEffects(root);
}

void BuildSquad(GameObject& root) {
  auto& squad = root.AddComponent<SupportTankGroup>();
  for (const Vec3& at : SQUAD_PLACES) {
    GameObject* tank = root.world().Instantiate(TANK_TEMPLATE, &root.transform(), at, kIdentity);
    // A tank that can't be created is left out, so the group may hold fewer than four and its
    // indices need not match SQUAD_PLACES.
    if (!tank) continue;
    // Sets the place relative to the squad's root, wherever that stands: with an unturned root at
    // (100, 0, 50) the first tank is at (105, 0, 51).
    tank->transform().SetLocalPosition(at);
    tank->SetActive(false);
    squad.tanks.emplace_back(tank->GetComponent<RewardSupportTank>());
  }
}

void BuildHelicopter(GameObject& root) {
  BuildHelicopterBody(root);
  root.AddComponent<TransportHelicopter>();
}

}  // namespace

bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error) {
  std::string faults;
  auto data = LoadSharedRecord<NPCData>(contentFolder / "units" / TANK_FILE,
                                        unit_scene::RecordFault, &faults);
  // `error` may be null; the caller then learns of the failure from the result alone.
  if (!data) {
    if (error) *error = faults;
    return false;
  }
  // The lambda holds a share of the record, so it outlives this call and all tanks use the same
  // one.
  world.templates().Register(TANK_TEMPLATE, [data](GameObject& root) { BuildTank(root, data); });
  world.templates().Register(SQUAD_TEMPLATE, BuildSquad);
  world.templates().Register(HELICOPTER_POOL, BuildHelicopter);
  return true;
}

void BuildServices(SupportManager& manager, ObjectPools& pools) {
  pools.AddPool(HELICOPTER_POOL, HELICOPTER_POOL, HELICOPTER_PREWARM);
  // This is a template name, not a pool: squads are not pooled here, unlike the helicopters.
  manager.supportTankGroup = SQUAD_TEMPLATE;
  manager.helicopterPool = HELICOPTER_POOL;
}

}  // namespace sf::support_scene
