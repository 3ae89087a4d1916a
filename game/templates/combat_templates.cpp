/*
 * Turns the shot and tank weapon records into templates and pools. LoadContent reads the records
 * and runs each through its Fault check, and RegisterTemplates stores builder functions that
 * capture the shot data it loaded. BuildServices then adds pools under the same names and creates
 * the target marker. The PROJECTILES and HIT_EFFECTS tables drive all three steps, so a pool name
 * must be spelt the same in the tables and in the records. BuildServices names templates that
 * RegisterTemplates registers, so registration comes first on the same world.
 */
#include "game/templates/combat_templates.h"

#include <algorithm>
#include <cctype>

#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "game/audio/audio_manager.h"
#include "game/combat/automat_projectile.h"
#include "game/combat/ballistic_projectile.h"
#include "game/combat/particle_handler.h"
#include "game/combat/target_tracker.h"
#include "game/content/data_record.h"
#include "game/core/game_layers.h"
#include "game/templates/combat_sounds.h"
#include "game/templates/effect_looks.h"
#include "game/templates/looks.h"

namespace sf::combat_scene {
namespace {
using looks::Burst;
using looks::Glow;
using looks::SetBurst;

// Passed once per pool, so the three projectile pools ask for 72 objects in total and the two
// effect pools for 24.
constexpr int PROJECTILE_PREWARM = 24;
constexpr int EFFECT_PREWARM = 12;
constexpr float ZONE_RADIUS = 10;  // the rocket zone's disc; its owner scales it by radius / 10

enum class Shape { Bolt, Shell, Rocket };
struct ProjectileKind {
  const char* pool;
  const char* file;
  bool arc;
  Shape shape;
};
// A row added here is loaded, registered and pooled by the loops below, and its pool name becomes
// valid in weapon records. A new Shape also needs a case in BuildLook, or the shot gets an empty
// mesh object.
const ProjectileKind PROJECTILES[] = {
    {"Straight Shot", "straight_shot.json", false, Shape::Bolt},
    {"Arc Shell", "arc_shell.json", true, Shape::Shell},
    {"Rocket", "rocket.json", true, Shape::Rocket},
};

struct EffectKind {
  const char* pool;
  float size;  // metres across the fire at its widest
};
// Also the list of names that hitParticle may hold. Both names exist as combat sounds too, but
// hitParticle and hitSound are checked against separate lists.
const EffectKind HIT_EFFECTS[] = {{"Shot Hit", 0.6f}, {"Explosion", 3}};

// Each name is both the file stem and the key in tankWeapons: "tank_gun" is read from
// tank_weapons/tank_gun.json.
const char* TANK_WEAPONS[] = {"tank_gun", "ballistic_tank_gun", "tank_machine_gun", "ptrk"};

bool IsHex(const std::string& s) {
  // Accepts '#' with six or eight hex digits: "#FFB040" has 7 characters and passes, "FFB040" has
  // 6 and fails. The size test comes first, so s[0] is never read from an empty string. The lambda
  // takes unsigned char because isxdigit is undefined for negative values.
  return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}
bool IsEffectPool(std::string_view name) {
  return std::any_of(std::begin(HIT_EFFECTS), std::end(HIT_EFFECTS),
                     [&](const auto& k) { return name == k.pool; });
}

// The first fault of a record that reads well but cannot work, as "field \"x\" ...".
std::string Fault(const ProjectileData& d) {
  // Written as a negated comparison so that NaN fails along with zero and negative speeds; d.speed
  // <= 0 would let NaN through. The range and cooldown checks use the same form but accept zero.
  if (!(d.speed > 0)) return "field \"speed\" must be above 0";
  if (!(d.damageRange >= 0)) return "field \"damageRange\" must not be negative";
  if (!IsEffectPool(d.hitParticle))
    return "field \"hitParticle\" names no hit effect pool: \"" + d.hitParticle + "\"";
  if (!IsCombatSound(d.hitSound))
    return "field \"hitSound\" names no sound: \"" + d.hitSound + "\"";
  // BuildProjectile reads gradients[0] and gradients[1] without a check of its own, so exactly two
  // must be ensured here.
  if (d.gradients.size() != 2) return "field \"gradients\" must hold two gradients";
  for (size_t i = 0; i < 2; ++i)
    if (!IsHex(d.gradients[i].from) || !IsHex(d.gradients[i].to))
      return "field \"gradients[" + std::to_string(i) + "]\" has a colour that is not #RRGGBB";
  return {};
}
std::string Fault(const TankWeaponData& d) {
  if (!(d.attackCooldown >= 0)) return "field \"attackCooldown\" must not be negative";
  // Checked against the PROJECTILES table rather than the loaded records, so this test does not
  // depend on the order in which files are read.
  if (!IsProjectilePool(d.pool))
    return "field \"pool\" names no projectile pool: \"" + d.pool + "\"";
  if (!IsCombatSound(d.shootSound))
    return "field \"shootSound\" names no sound: \"" + d.shootSound + "\"";
  return {};
}

Gradient TrailColours(const TrailGradient& g) {
  Color from = ColorFromHex(g.from), to = ColorFromHex(g.to);
  // The record keeps alpha apart from the hex colour, so these two lines replace whatever alpha an
  // eight-digit hex gave.
  from.a = g.fromAlpha;
  to.a = g.toAlpha;
  return Gradient::TwoColor(from, to);
}

GameObject& BuildLook(GameObject& root, Shape shape) {
  using looks::Part;
  GameObject& mesh = root.world().CreateObject("Mesh", &root.transform());
  // The capsule, cylinder and cone carry their length in the y scale. This quarter turn about x
  // lays it along z, the axis on which the rocket's nose sits ahead of its body.
  const Quat alongZ = AngleAxis(90, kRight);
  switch (shape) {
    case Shape::Bolt:
      Part(mesh, "Bolt", PrimitiveType::Capsule, Vec3(0), {0.14f, 0.22f, 0.14f}, looks::Gold(),
           alongZ);
      break;
    case Shape::Shell:
      Part(mesh, "Shell", PrimitiveType::Sphere, Vec3(0), Vec3(0.38f), looks::Tread());
      break;
    case Shape::Rocket:
      Part(mesh, "Body", PrimitiveType::Cylinder, Vec3(0), {0.2f, 0.35f, 0.2f}, looks::Accent(),
           alongZ);
      Part(mesh, "Nose", PrimitiveType::Cone, {0, 0, 0.45f}, {0.2f, 0.25f, 0.2f}, looks::Enemy(),
           alongZ);
      break;
  }
  return mesh;
}

void BuildProjectile(GameObject& root, const ProjectileKind& kind,
                     const std::shared_ptr<const ProjectileData>& data) {
  root.SetLayer(game_layers::PROJECTILE);
  // A kinematic body with a trigger volume: contacts are reported, but physics pushes neither the
  // shot nor what it touches.
  root.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = root.AddComponent<SphereCollider>();
  volume.SetRadius(kind.shape == Shape::Bolt ? 0.12f : 0.25f);
  volume.SetTrigger(true);
  auto& trail = root.AddComponent<TrailRenderer>();
  // Trail time follows the flight path and width follows the shape, so a straight bolt leaves a
  // short thin trail (0.2, 0.12) and a shell or rocket a longer, wider one (0.5, 0.3).
  trail.time = kind.arc ? 0.5f : 0.2f;
  trail.startWidth = kind.shape == Shape::Bolt ? 0.12f : 0.3f;
  trail.material = Glow("Trail", "#FFFFFF", BlendMode::Additive);
  root.AddComponent<AudioManager>();
  // The two branches have different types, so one is cast to the common base; the other then
  // converts to Projectile& by itself.
  Projectile& p = kind.arc ? static_cast<Projectile&>(root.AddComponent<BallisticProjectile>())
                           : root.AddComponent<AutomatProjectile>();
  p.projectileData = data;
  p.gradients = {TrailColours(data->gradients[0]), TrailColours(data->gradients[1])};
  p.hitSound = CombatSound(data->hitSound);
  p.hitMask = game_layers::ProjectileHits();
  p.mesh = &BuildLook(root, kind.shape);
}

// A dust-and-fire puff: the dust on the root outlives the fire, so the root's end is the
// effect's end.
void BuildHitEffect(GameObject& root, const EffectKind& kind) {
  // Shared by all hit effects, which differ only in the scale given to SetBurst. Dust lives 0.6 to
  // 0.9 s and fire 0.25 to 0.5 s; keep the longest fire below the shortest dust, or the fire may
  // be cut off when the root ends.
  static const Burst DUST{"Dust",
                          BlendMode::Alpha,
                          8,
                          {0.6f, 0.9f},
                          {0.6f, 1.2f},
                          {0.5f, 0.9f},
                          "#B9A98A",
                          60,
                          Gradient({{0, Vec3(1)}}, {{0, 0.8f}, {1, 0}})};
  static const Burst FIRE{
      "Fire",
      BlendMode::Additive,
      14,
      {0.25f, 0.5f},
      {1.5f, 3},
      {0.3f, 0.6f},
      "#FFB040",
      45,
      Gradient({{0, Vec3(1, 1, 0.8f)}, {1, Vec3(1, 0.3f, 0.1f)}}, {{0, 1}, {1, 0}})};
  auto& dust = root.AddComponent<ParticleSystem>();
  SetBurst(dust, DUST, kind.size);
  // Each dust particle grows from 0.6 to 1.4 times its start size. SetBurst leaves this curve
  // alone, so it is set separately.
  dust.sizeOverLifetime = Curve::Linear(0.6f, 1.4f);
  SetBurst(root.world().CreateObject("Fire", &root.transform()).AddComponent<ParticleSystem>(),
           FIRE, kind.size);
  root.AddComponent<ParticleHandler>().poolName = kind.pool;
  root.AddComponent<AudioManager>();
}

// A red disc ZONE_RADIUS across with a ring round it, flat on the ground.
void BuildRocketZone(GameObject& root) {
  GameObject& area = root.world().CreateObject("AttackArea", &root.transform());
  // Alpha blending lets the ground show through the disc once its alpha is lowered to 0.3. The
  // size is built for a radius of 10, so a zone of radius 5 needs its owner to scale it by 0.5.
  MaterialRef disc = Glow("RocketZone", "#D9453B", BlendMode::Alpha);
  disc->color.a = 0.3f;
  looks::Part(area, "Disc", PrimitiveType::Cylinder, Vec3(0),
              {2 * ZONE_RADIUS, 0.01f, 2 * ZONE_RADIUS}, disc);
  looks::Ring(area, ZONE_RADIUS, looks::Enemy(), looks::Accent());
}
}  // namespace

bool IsProjectilePool(std::string_view name) {
  // An exact match, case and spaces included: "Arc Shell" is a pool, "arc_shell" is not.
  return std::any_of(std::begin(PROJECTILES), std::end(PROJECTILES),
                     [&](const auto& k) { return name == k.pool; });
}

std::optional<CombatContent> LoadContent(const std::filesystem::path& folder, std::string* error) {
  CombatContent content;
  // Both loops run to the end and add to this string, so one call can report faults from several
  // files. Any fault discards the whole content. On success error is left untouched, and it may be
  // null.
  std::string faults;
  for (const ProjectileKind& kind : PROJECTILES)
    if (auto data =
            LoadSharedRecord<ProjectileData>(folder / "projectiles" / kind.file, Fault, &faults))
      content.projectiles.emplace(kind.pool, std::move(data));
  for (const char* name : TANK_WEAPONS)
    if (auto data = LoadSharedRecord<TankWeaponData>(
            folder / "tank_weapons" / (std::string(name) + ".json"), Fault, &faults))
      content.tankWeapons.emplace(name, std::move(data));
  if (faults.empty()) return content;
  if (error) *error = faults;
  return std::nullopt;
}

bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error) {
  const auto content = LoadContent(contentFolder, error);
  if (!content) return false;
  // The builders run long after this loop. Holding kind by reference is fine because PROJECTILES
  // is static, while data is a copied shared_ptr that keeps the record alive once content is gone.
  // The unchecked find relies on every failed load having left text in faults.
  for (const ProjectileKind& kind : PROJECTILES)
    world.templates().Register(
        kind.pool, [&kind, data = content->projectiles.find(kind.pool)->second](GameObject& root) {
          BuildProjectile(root, kind, data);
        });
  for (const EffectKind& kind : HIT_EFFECTS)
    world.templates().Register(kind.pool,
                               [&kind](GameObject& root) { BuildHitEffect(root, kind); });
  world.templates().Register(ROCKET_TARGET_ZONE_TEMPLATE, BuildRocketZone);
  return true;
}

void BuildServices(World& world, ObjectPools& pools) {
  for (const ProjectileKind& kind : PROJECTILES)
    pools.AddPool(kind.pool, kind.pool, PROJECTILE_PREWARM);
  for (const EffectKind& kind : HIT_EFFECTS) pools.AddPool(kind.pool, kind.pool, EFFECT_PREWARM);
  GameObject& trackerRoot = world.CreateObject("TargetTracker");
  auto& tracker = trackerRoot.AddComponent<TargetTracker>();
  // The ring has radius 2 before scaling: a target with navigation radius 2 gives scale 3, so a
  // ring of radius 6.
  GameObject& marker = world.CreateObject("Tracker", &trackerRoot.transform());
  // Scaled by the target's size (1.5 navigation radii): a ring of twice that stands clear of
  // the unit and reads from the follow camera.
  looks::Ring(marker, 2, looks::Enemy(), looks::Accent(), {16, 0.6f, 0.1f, 0.1f});
  marker.SetActive(false);
  tracker.tracker = &marker;
}

}  // namespace sf::combat_scene
