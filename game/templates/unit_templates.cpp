/*
 * Builds the fighting units and their death effects in code, driven by two tables of kinds.
 * RegisterTemplates loads and checks the tuning records first, then registers one builder per
 * table row. A unit's builder sets the layer, makes the body for its kind, adds colliders and
 * looks, and leaves what all kinds share to Assemble. The order matters: the weapon rack, the
 * turret and the laser look up children that Assemble creates, so they are wired after it.
 * BuildServices reads the same tables, which keeps pool names and template names equal.
 */
#include "game/templates/unit_templates.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "game/audio/audio_manager.h"
#include "game/combat/animation_controller.h"
#include "game/combat/base_weapon.h"
#include "game/combat/death_effects.h"
#include "game/combat/helicopter.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/mlrs.h"
#include "game/combat/particle_handler.h"
#include "game/combat/rocket_launcher.h"
#include "game/combat/shoot_point.h"
#include "game/combat/sniper_tank.h"
#include "game/combat/stats_handler.h"
#include "game/combat/stickman_unit.h"
#include "game/combat/targets_detector.h"
#include "game/combat/tower_rotate.h"
#include "game/combat/unit_pause_handler.h"
#include "game/combat/vehicle_unit.h"
#include "game/combat/weapon_manager.h"
#include "game/content/data_record.h"
#include "game/content/unit_names.h"
#include "game/core/game_layers.h"
#include "game/support/support_mesh_swapper.h"
#include "game/templates/base_scene.h"
#include "game/templates/child_object.h"
#include "game/templates/combat_helicopter_body.h"
#include "game/templates/combat_sounds.h"
#include "game/templates/combat_templates.h"
#include "game/templates/effect_looks.h"
#include "game/templates/looks.h"
#include "game/templates/unit_animations.h"
#include "game/templates/unit_bodies.h"

namespace sf::unit_scene {
namespace {
using namespace unit_names;

// Selects the stance, the body and the unit and weapon components. A new value needs a case in
// both StanceOf and BuildUnit.
enum class Kind { Soldier, Tank, RocketArtillery, Sniper, Helicopter };
// The registered builders hold references to these rows, so the rows must live as long as the
// templates; the table is static for that reason.
struct UnitKind {
  const char* name;  // template, and pool for the army's
  const char* file;  // under units/
  FractionSide side;
  Kind kind;
  // 0 for kinds without tiers. The sniper's 2 scales only its stance, since its body builder takes
  // no tier.
  int tier;     // tanks: 1 (lightest) to 6
  int prewarm;  // army units ready in their pool; enemies are placed, not pooled (-1)
};
// The name keys both the loaded record and the template. Rows may share a file: both rocket
// artillery kinds read mlrs.json, so an edit there tunes both sides at once.
const UnitKind UNITS[] = {
    {ARMY_SOLDIER, "army_soldier.json", FractionSide::Friend, Kind::Soldier, 0, 3},
    {ARMY_TANKS[0], "army_tank_1.json", FractionSide::Friend, Kind::Tank, 1, 1},
    {ARMY_TANKS[1], "army_tank_2.json", FractionSide::Friend, Kind::Tank, 2, 0},
    {ARMY_TANKS[2], "army_tank_3.json", FractionSide::Friend, Kind::Tank, 3, 0},
    {ARMY_TANKS[3], "army_tank_4.json", FractionSide::Friend, Kind::Tank, 4, 0},
    {ARMY_TANKS[4], "army_tank_5.json", FractionSide::Friend, Kind::Tank, 5, 0},
    {ARMY_TANKS[5], "army_tank_6.json", FractionSide::Friend, Kind::Tank, 6, 0},
    {ARMY_MLRS, "mlrs.json", FractionSide::Friend, Kind::RocketArtillery, 0, 0},
    {ENEMY_SOLDIER, "enemy_soldier.json", FractionSide::Enemy, Kind::Soldier, 0, -1},
    {ENEMY_TANK, "enemy_tank.json", FractionSide::Enemy, Kind::Tank, 3, -1},
    {ENEMY_MLRS, "mlrs.json", FractionSide::Enemy, Kind::RocketArtillery, 0, -1},
    {ENEMY_SNIPER, "sniper_tank.json", FractionSide::Enemy, Kind::Sniper, 2, -1},
    {TOWER_GUNNER, "tower_gunner.json", FractionSide::Enemy, Kind::Soldier, 0, -1},
    {ENEMY_HELICOPTER, "enemy_helicopter.json", FractionSide::Enemy, Kind::Helicopter, 0, -1},
};
constexpr int EFFECT_PREWARM = 6;
constexpr float STOPPING_DISTANCE = 0.2f;  // metres short of a slot a unit may stand
constexpr float FIRE_HEIGHT = 1.2f;        // metres above a wreck's feet: on its hull

// How far above a unit's feet shots aim, and how wide it stands on the navigation mesh.
struct Stance {
  float aimHeight, agentRadius;
};
// Each tank tier above the first adds 8 percent to both numbers. Tier 1 gives 1 m and 1.7 m; tier
// 6 gives s = 1 + 0.08 * 5 = 1.4, so 1.4 m and 2.38 m. The clamp lets tier 0 count as tier 1, so s
// never drops below 1.
Stance StanceOf(Kind kind, int tier) {
  const float s = 1 + 0.08f * static_cast<float>(std::max(tier, 1) - 1);
  switch (kind) {
    case Kind::Soldier:
      return {1.2f, 0.4f};
    case Kind::Tank:
    case Kind::Sniper:
      return {1.0f * s, 1.7f * s};
    case Kind::RocketArtillery:
      return {1.2f, 1.9f};
    case Kind::Helicopter:
      // The root stays the reference for height, so the aim point is lifted by the whole flying
      // height to sit on the machine.
      return {HELICOPTER_FLY_HEIGHT, 1.8f};
  }
  // Reached only with a value outside the enum; it keeps every path returning a stance.
  return {1, 0.5f};
}

// An empty name passes, so a record can leave the effect out. The other names are the pools listed
// in EFFECTS; an effect added there must be added here too before a record may name it.
bool IsDeathEffect(std::string_view name) {
  return name.empty() || name == DEATH_POOF || name == VEHICLE_DEAD || name == BLOOD_SPLATTER;
}

}  // namespace

// Stops at the first fault, so a record with two is reported one at a time. The checks written as
// !(x > 0) rather than x <= 0 also reject NaN, for which every such comparison is false.
std::string RecordFault(const NPCData& d) {
  if (!(d.healthPoints > 0)) return "field \"healthPoints\" must be above 0";
  // Zero passes here, for a unit that stands still, while health, attack speed and trigger
  // distance must be truly positive.
  if (!(d.movementSpeed >= 0)) return "field \"movementSpeed\" must not be negative";
  if (!(d.attackSpeed > 0)) return "field \"attackSpeed\" must be above 0";
  if (d.damagePoints < 0) return "field \"damagePoints\" must not be negative";
  if (!(d.triggerDistance > 0)) return "field \"triggerDistance\" must be above 0";
  if (!(d.offsetRadius >= 0)) return "field \"offsetRadius\" must not be negative";
  if (!(d.cooldownTime >= 0)) return "field \"cooldownTime\" must not be negative";
  if (!(d.freezeTime >= 0)) return "field \"freezeTime\" must not be negative";
  if (!(d.aimTime >= 0)) return "field \"aimTime\" must not be negative";
  if (d.lootCount < 0) return "field \"lootCount\" must not be negative";
  // The names are checked while loading, so a misspelt one stops the load with a message instead
  // of surfacing when the unit first shoots or dies.
  if (!combat_scene::IsProjectilePool(d.pool))
    return "field \"pool\" names no projectile pool: \"" + d.pool + "\"";
  if (d.lootPool != base_scene::LOOT_TEMPLATE)
    return "field \"lootPool\" names no loot pool: \"" + d.lootPool + "\"";
  if (!IsCombatSound(d.shootSound))
    return "field \"shootSound\" names no sound: \"" + d.shootSound + "\"";
  if (!IsCombatSound(d.dieSound))
    return "field \"dieSound\" names no sound: \"" + d.dieSound + "\"";
  if (!IsDeathEffect(d.deathParticle))
    return "field \"deathParticle\" names no death effect: \"" + d.deathParticle + "\"";
  // The empty string is the answer for a record without faults.
  return {};
}

namespace {
// The static is made on the first call and then shared by all units, so a flash swaps in a ready
// material instead of making one.
MaterialRef HitMaterial() {
  static const MaterialRef m = MakeMaterial("Hit", ColorFromHex("#FFFFFF"), Vec3(0.6f));
  return m;
}

// Shared in the same way by all soldiers; vehicles pass their own burnt look to AddSwapper
// instead.
MaterialRef DeadSoldierMaterial() {
  static const MaterialRef m = MakeMaterial("DeadSoldier", ColorFromHex("#6E6A66"));
  return m;
}

// What every unit carries: health with its aim point, navigation, sound, pause, the
// barrack link, animation, the detector and the weapon with a muzzle per barrel.
template <class Unit, class Weapon>
Unit& Assemble(GameObject& root, const UnitKind& kind, const std::shared_ptr<const NPCData>& data,
               const Body& body, std::shared_ptr<const AnimatorController> animations) {
  // Needs the body built beforehand, because the mesh and the muzzles are read from it. The caller
  // gets the unit back to set the fields that only its kind has.
  const Stance stance = StanceOf(kind.kind, kind.tier);
  auto& live = root.AddComponent<Live>();
  live.fractionSide = kind.side;
  live._health = TruncateHealth(data->healthPoints);
  // A child rather than a fixed point, so that it follows the root as the unit moves.
  live.hitPosition = &Child(root, "AimPoint", {0, stance.aimHeight, 0});
  auto& agent = root.AddComponent<NavAgent>();
  agent.speed = data->movementSpeed;
  agent.radius = stance.agentRadius;
  agent.stoppingDistance = STOPPING_DISTANCE;
  root.AddComponent<AudioManager>();
  root.AddComponent<UnitPauseHandler>();
  root.AddComponent<StatsHandler>();
  root.AddComponent<Animator>().SetController(std::move(animations));
  root.AddComponent<AnimationController>();
  auto& unit = root.AddComponent<Unit>();
  unit.botData = data;
  unit.mesh = body.mesh;
  // RecordFault has tested both sound names by now, so these lookups use names that are known.
  unit.shootSound = CombatSound(data->shootSound);
  unit.dieSound = CombatSound(data->dieSound);
  // Sight gets its own child because an object has one layer: the root carries the unit layer of
  // its side, this one the sight layer.
  GameObject& detector = Child(root, "Detector");
  detector.SetLayer(kind.side == FractionSide::Friend ? game_layers::ARMY_SIGHT
                                                      : game_layers::ENEMY_SIGHT);
  detector.AddComponent<SensorSphere>().SetRadius(data->triggerDistance);
  detector.AddComponent<TargetsDetector>();
  GameObject& weapon = Child(root, "Weapon");
  weapon.AddComponent<Weapon>();
  // The muzzle positions are in the unit's space but become local to Weapon, so Weapon must stay
  // at the root's origin and unturned. A body with four muzzles yields four shoot points, in the
  // order of the list.
  for (const Vec3& at : body.muzzles) Child(weapon, "Muzzle", at).AddComponent<ShootPoint>();
  return unit;
}

// Works for any swapper with these three fields. The hit look is the same for everyone, so only
// the dead look is left to the caller.
template <class S>
void AddSwapper(GameObject& root, const Body& body, MaterialRef dead) {
  auto& swapper = root.AddComponent<S>();
  swapper.meshRenderers = body.renderers;
  swapper.hittedMaterial = HitMaterial();
  swapper.deadMaterial = std::move(dead);
}
}  // namespace

// The body builder must have set hitCentre and hitSize first, since both default to zero and would
// give a box without volume.
void AddVehicleHull(GameObject& root, const Body& body) {
  // Kinematic, so that collisions and gravity do not push the vehicle off the path its navigation
  // gives it.
  root.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = root.AddComponent<BoxCollider>();
  volume.SetCenter(body.hitCentre);
  volume.SetSize(body.hitSize);
  AddSwapper<VehicleMatSwapper>(root, body, looks::Burnt());
}

// Call it after Assemble, which creates the detector; earlier the search below would find none.
// The body must have a turret, so this is for tanks and the sniper, not for the truck or the
// helicopter.
void AddTurret(GameObject& root, const Body& body) {
  auto& turret = body.turret->AddComponent<TowerRotate>();
  turret.targetsDetector = root.GetComponentInChildren<TargetsDetector>(true);
  // The root serves as the hull's heading, to which the turret can return.
  turret.bodyRotation = &root;
}

namespace {

void BuildSoldier(GameObject& root, const UnitKind& kind,
                  const std::shared_ptr<const NPCData>& data) {
  const SoldierBody body = BuildSoldierBody(root, kind.side);
  auto& volume = root.AddComponent<CapsuleCollider>();
  volume.SetRadius(0.35f);
  volume.SetHeight(1.8f);
  // Half the height, so the capsule runs from the feet at 0 to 1.8 m and the aim point at 1.2 m
  // lies inside it.
  volume.SetCenter({0, 0.9f, 0});
  AddSwapper<StickmanMatSwapper>(root, body, DeadSoldierMaterial());
  // Only the army's soldiers follow the barrack's mesh level. Enemies, the tower gunner among
  // them, keep the torso they were built with.
  if (kind.side == FractionSide::Friend) {
    auto& models = root.AddComponent<SupportMeshSwapper>();
    models.meshRenderer = body.torso;
    models.meshes = SoldierMeshes();
  }
  Assemble<StickmanUnit, BaseWeapon>(root, kind, data, body, SoldierAnimations());
}

// A vehicle's hit box, wreck and rack around its body.
template <class Unit, class Weapon>
Unit& BuildVehicle(GameObject& root, const UnitKind& kind,
                   const std::shared_ptr<const NPCData>& data, const Body& body,
                   std::shared_ptr<const AnimatorController> animations) {
  // The root already carries the body here; the hull takes its box and renderers from the same
  // description that Assemble reads later.
  AddVehicleHull(root, body);
  root.AddComponent<VehicleCrushController>().body = body.mesh;
  // Added before Assemble but filled after it, because the weapon it lists does not exist until
  // then.
  auto& rack = root.AddComponent<WeaponManager>();
  Unit& unit = Assemble<Unit, Weapon>(root, kind, data, body, std::move(animations));
  // The search asks for BaseWeapon whatever Weapon is, so a weapon type used here must be found
  // under that type, RocketLauncher included.
  rack.guns = {root.GetComponentInChildren<BaseWeapon>(true)};
  return unit;
}

void BuildTank(GameObject& root, const UnitKind& kind, const std::shared_ptr<const NPCData>& data) {
  // The tier decides the shape here and the stance in Assemble; health, speed and damage come from
  // the record alone.
  const Body body = BuildTankBody(root, kind.side, kind.tier);
  BuildVehicle<VehicleUnit, BaseWeapon>(root, kind, data, body, TankAnimations());
  AddTurret(root, body);
}

// A thin red beam from the muzzle, hidden until the sniper aims; blended, not added, so it
// stays red over the bright sand.
void BuildSniper(GameObject& root, const UnitKind& kind,
                 const std::shared_ptr<const NPCData>& data) {
  const Body body = BuildSniperTankBody(root, kind.side);
  auto& unit = BuildVehicle<SniperTank, BaseWeapon>(root, kind, data, body, TankAnimations());
  AddTurret(root, body);
  auto& laser = Child(root, "Laser").AddComponent<LineRenderer>();
  // Two points make one straight segment, the whole beam.
  laser.SetPositionCount(2);
  laser.startWidth = 0.12f;
  laser.endWidth = 0.08f;
  // White leaves the hue to the material, while the alpha falls from 1 at the start to 0.7 at the
  // far end.
  laser.colorGradient = Gradient({{0, Vec3(1)}}, {{0, 1}, {1, 0.7f}});
  // One material for all snipers, made when the first is built.
  static const MaterialRef beam = looks::Glow("Laser", "#FF1E14", BlendMode::Alpha);
  laser.material = beam;
  laser.SetEnabled(false);
  unit.lineRenderer = &laser;
  // Takes the first shoot point under the root, which Assemble has made from the body's muzzles.
  unit.shootPoint = root.GetComponentInChildren<ShootPoint>(true);
}

void BuildRocketArtillery(GameObject& root, const UnitKind& kind,
                          const std::shared_ptr<const NPCData>& data) {
  // The body is built as an argument, so it is complete before BuildVehicle starts to read it.
  auto& unit = BuildVehicle<MLRS, RocketLauncher>(
      root, kind, data, BuildRocketArtilleryBody(root, kind.side), RocketArtilleryAnimations());
  // The zone is a template of its own, looked up when a unit is built and not when it is
  // registered, so it has to be registered before the first such unit is made. As a child of the
  // root it moves with the unit.
  GameObject* zone =
      root.world().Instantiate(combat_scene::ROCKET_TARGET_ZONE_TEMPLATE, &root.transform(),
                               root.transform().position(), kIdentity);
  // Without a zone the unit is still whole; only attackCanvas and attackArea keep their defaults.
  if (!zone) return;
  // Starts switched off, so that no zone shows on a unit that is not attacking.
  zone->SetActive(false);
  unit.attackCanvas = zone;
  if (Transform* area = zone->transform().Find("AttackArea")) unit.attackArea = &area->gameObject();
}

void BuildHelicopter(GameObject& root, const UnitKind& kind,
                     const std::shared_ptr<const NPCData>& data) {
  HelicopterBody body = BuildCombatHelicopterBody(root, kind.side);
  auto& unit =
      BuildVehicle<Helicopter, BaseWeapon>(root, kind, data, body, CombatHelicopterAnimations());
  // Moved only now, because BuildVehicle still reads the body; that is also why the body is not
  // const here.
  unit.parts = std::move(body.parts);
  unit.rbs = std::move(body.rbs);
}

void BuildUnit(GameObject& root, const UnitKind& kind, const std::shared_ptr<const NPCData>& data) {
  root.SetLayer(kind.side == FractionSide::Friend ? game_layers::ARMY_UNIT
                                                  : game_layers::ENEMY_UNIT);
  // There is no default case, so a compiler can warn about a kind that has no builder.
  switch (kind.kind) {
    case Kind::Soldier:
      return BuildSoldier(root, kind, data);
    case Kind::Tank:
      return BuildTank(root, kind, data);
    case Kind::Sniper:
      return BuildSniper(root, kind, data);
    case Kind::RocketArtillery:
      return BuildRocketArtillery(root, kind, data);
    case Kind::Helicopter:
      return BuildHelicopter(root, kind, data);
  }
}

// The small red splatter of a crushed soldier.
void BuildBloodSplatter(GameObject& root) {
  auto& ps = root.AddComponent<ParticleSystem>();
  // The alpha holds at 1 for the first 0.7 of a drop's life and then falls to 0, so drops stay
  // solid in flight and fade near the end.
  looks::SetBurst(ps,
                  {"Blood",
                   BlendMode::Alpha,
                   16,
                   {0.4f, 0.8f},
                   {1.5f, 3},
                   {0.12f, 0.25f},
                   "#B3241D",
                   70,
                   Gradient({{0, Vec3(1)}}, {{0, 1}, {0.7f, 1}, {1, 0}})},
                  1);
  // Pulls the drops back to the ground; the puff and the smoke do without it.
  ps.gravityModifier = 1;
  ps.playOnEnable = false;  // the splatter plays it when taken
  root.AddComponent<BloodSplatter>().bloodParticle = &ps;
}

// The grey puff where a fallen soldier vanishes.
void BuildDeathPoof(GameObject& root) {
  auto& ps = root.AddComponent<ParticleSystem>();
  looks::SetBurst(ps,
                  {"Poof",
                   BlendMode::Alpha,
                   12,
                   {0.5f, 0.8f},
                   {0.5f, 1.2f},
                   {0.5f, 0.9f},
                   "#C9C9C9",
                   80,
                   Gradient({{0, Vec3(1)}}, {{0, 0.9f}, {1, 0}})},
                  1);
  ps.shape = ParticleShape::Sphere;
  // The puff grows from 0.6 to 1.6 of its size while its alpha falls from 0.9 to 0, so it seems to
  // spread and thin out.
  ps.sizeOverLifetime = Curve::Linear(0.6f, 1.6f);
  // Must be the name in this effect's EFFECTS row, which is also the name of its pool.
  root.AddComponent<ParticleHandler>().poolName = DEATH_POOF;
}

// A small fire with smoke that burns on a wreck until the level ends. The effect is taken
// at the wreck's feet and turned to point up (its local z): the smoke rises out of the hull
// from there, the flames burn on top of it from a child.
void BuildWreckFire(GameObject& root) {
  auto& smoke = root.AddComponent<ParticleSystem>();
  looks::SetStream(smoke, {"WreckSmoke",
                           BlendMode::Alpha,
                           5,
                           {1.5f, 2.2f},
                           {1, 1.6f},
                           {0.6f, 1},
                           "#3A3A3A",
                           10,
                           Gradient({{0, Vec3(1)}}, {{0, 0.7f}, {1, 0}})});
  smoke.sizeOverLifetime = Curve::Linear(0.8f, 2.2f);
  // The offset is along z, not y: once the effect is turned, local z is up, and the flames sit 1.2
  // m above the wreck's feet.
  GameObject& flames = Child(root, "Flames", {0, 0, FIRE_HEIGHT});
  auto& fire = flames.AddComponent<ParticleSystem>();
  // Additive, so overlapping flames brighten each other, where the smoke is blended to stay dark.
  // The tint runs from pale yellow to red as each flame fades.
  looks::SetStream(fire,
                   {"WreckFire",
                    BlendMode::Additive,
                    22,
                    {0.4f, 0.7f},
                    {1, 2},
                    {0.7f, 1.1f},
                    "#FFB040",
                    15,
                    Gradient({{0, Vec3(1, 1, 0.8f)}, {1, Vec3(1, 0.3f, 0.1f)}}, {{0, 1}, {1, 0}})});
  fire.shapeRadius = 0.5f;
  // One handler on the root stands for smoke and flames together, since they leave the pool as one
  // object.
  root.AddComponent<ParticleHandler>().poolName = VEHICLE_DEAD;
}

// A plain function pointer is enough, because effects have no record to carry along.
struct EffectKind {
  const char* pool;
  void (*build)(GameObject&);
};
const EffectKind EFFECTS[] = {
    {BLOOD_SPLATTER, BuildBloodSplatter},
    {DEATH_POOF, BuildDeathPoof},
    {VEHICLE_DEAD, BuildWreckFire},
};
}  // namespace

std::optional<UnitContent> LoadContent(const std::filesystem::path& folder, std::string* error) {
  return LoadRecordsByName<NPCData>(folder / "units", UNITS, RecordFault, error);
}

bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error) {
  const auto content = LoadContent(contentFolder, error);
  // Leaves before the first registration, so a bad record never results in a part of the units
  // being registered.
  if (!content) return false;
  // The lambda copies the shared pointer, which keeps the record alive after content is gone, and
  // refers to the static row. The lookup relies on the loader having stored a record under each
  // name of this same table.
  for (const UnitKind& kind : UNITS)
    world.templates().Register(kind.name, [&kind, data = content->find(kind.name)->second](
                                              GameObject& root) { BuildUnit(root, kind, data); });
  for (const EffectKind& effect : EFFECTS) world.templates().Register(effect.pool, effect.build);
  return true;
}

void BuildServices(ObjectPools& pools) {
  // A prewarm of 0 still creates a pool, just with nothing ready in it; only -1 skips it. Pool and
  // template share a name, so the templates must be registered before a pool makes its first unit.
  for (const UnitKind& kind : UNITS)
    if (kind.prewarm >= 0) pools.AddPool(kind.name, kind.name, kind.prewarm);
  for (const EffectKind& effect : EFFECTS) pools.AddPool(effect.pool, effect.pool, EFFECT_PREWARM);
}

}  // namespace sf::unit_scene
