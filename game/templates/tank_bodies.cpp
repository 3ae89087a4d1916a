/*
 * Builds the three tank bodies from one set of proportions, multiplied by the size of the tier.
 * BuildTank lays down the hull, then gathers the armour, drive and damage parts in BodyParts while
 * it mounts the turret and guns. The order of those lists matters, as upgrade levels switch the
 * parts on in that order. FinishBody comes last, because it checks the lists and hides what is in
 * them.
 */
#include <iterator>

#include "game/player/player_weapon.h"
#include "game/player/player_weapon_handler.h"
#include "game/player/tower_rotater.h"
#include "game/templates/body_guns.h"
#include "game/templates/looks.h"
#include "game/templates/tier_bodies.h"

namespace sf::tier_bodies {
namespace {
using looks::Part;

// What sets the three tanks apart: their size, and the barrels of the main gun beyond the
// layout's.
struct TankShape {
  float size;
  int extraMainMuzzles;
  bool skirts;  // armoured side skirts over the treads
};
// Indexed by tier, so the order is fixed and a new entry needs its own template.
constexpr TankShape SHAPES[] = {{1.0f, 0, false}, {1.12f, 1, true}, {1.25f, 2, true}};

// Where the extra guns sit on the turret: the sides first, then the roof.
const Vec3 GUN_MOUNTS[] = {
    {-0.95f, 0.1f, 0.1f}, {0.95f, 0.1f, 0.1f}, {-0.45f, 0.4f, -0.3f}, {0.45f, 0.4f, -0.3f}};

void BuildHull(GameObject& tank, float s, bool skirts) {
  Part(tank, "Hull", PrimitiveType::Box, Vec3(0, 0.75f, 0) * s, Vec3(2.2f, 0.7f, 3.2f) * s,
       looks::Friend());
  for (float side : {-1.f, 1.f}) {
    // Centred at 0.4 with a height of 0.8, the treads rest at y 0 whatever the scale, so larger
    // tanks grow upwards from the ground.
    Part(tank, "Tread", PrimitiveType::Box, Vec3(1.2f * side, 0.4f, 0) * s,
         Vec3(0.55f, 0.8f, 3.5f) * s, looks::Tread());
    if (skirts)
      Part(tank, "Skirt", PrimitiveType::Box, Vec3(1.2f * side, 0.75f, 0) * s,
           Vec3(0.6f, 0.25f, 3.3f) * s, looks::Friend());
  }
}

// Armour plates: the front, then each side.
void AddArmour(GameObject& tank, float s, BodyParts& parts) {
  // With the two side plates this makes three parts, exactly the HP_PARTS that FinishBody demands;
  // the drive parts below meet SPEED_PARTS in the same way.
  parts.hp.push_back(&Part(tank, "FrontPlate", PrimitiveType::Box, Vec3(0, 0.95f, 1.65f) * s,
                           Vec3(1.9f, 0.4f, 0.14f) * s, looks::Accent()));
  for (float side : {-1.f, 1.f})
    parts.hp.push_back(&Part(tank, "SidePlate", PrimitiveType::Box,
                             Vec3(1.52f * side, 0.7f, 0.2f) * s, Vec3(0.1f, 0.45f, 2.6f) * s,
                             looks::Accent()));
}

// Drive parts: the engine deck, then the two exhausts.
void AddDrive(GameObject& tank, float s, BodyParts& parts) {
  parts.speed.push_back(&Part(tank, "EngineDeck", PrimitiveType::Box, Vec3(0, 1.15f, -1.2f) * s,
                              Vec3(1.6f, 0.12f, 0.7f) * s, looks::Tread()));
  for (float side : {-1.f, 1.f})
    parts.speed.push_back(&Part(tank, "Exhaust", PrimitiveType::Cylinder,
                                Vec3(0.7f * side, 1.2f, -1.75f) * s, Vec3(0.16f, 0.3f, 0.16f) * s,
                                looks::Tread()));
}
}  // namespace

void BuildTank(GameObject& body, const PlayerTankContent& content, int tier) {
  // `tier` is used as an index unchecked and must be 0 to 2.
  const TankShape& shape = SHAPES[tier];
  const float s = shape.size;
  BodyParts parts;
  BuildHull(body, s, shape.skirts);
  AddArmour(body, s, parts);
  AddDrive(body, s, parts);

  TowerRotater& rotater = body_guns::AddTurret(body, body, content, Vec3(0, 1.35f, -0.2f) * s);
  GameObject& turret = rotater.gameObject();
  Part(turret, "Turret", PrimitiveType::Cylinder, Vec3(0), Vec3(1.5f, 0.25f, 1.5f) * s,
       looks::Friend());
  auto& handler = body.AddComponent<PlayerWeaponHandler>();
  handler.towerRotater = &rotater;
  // The layout needs at least one gun, as front() of an empty vector is undefined. This gun is the
  // first weapon and stays out of the damage parts, so it is visible from the start.
  handler.weapons.emplace_back(&body_guns::AddGun<PlayerWeapon>(
      Child(turret, "MainGun", Vec3(0)), content.guns.front(), shape.extraMainMuzzles,
      {Vec3(0, 0.05f, 1.5f) * s, Vec3(0.24f, 1.0f, 0.24f) * s, 0.3f * s, looks::Accent()}));
  // Stops at the last mount: with six guns, numbers 1 to 4 take the four mounts and number 5 is
  // not built.
  for (size_t i = 1; i < content.guns.size() && i <= std::size(GUN_MOUNTS); ++i) {
    PlayerWeapon& gun =
        body_guns::AddGunPod<PlayerWeapon>(turret, content.guns[i], GUN_MOUNTS[i - 1] * s);
    handler.weapons.emplace_back(&gun);
    // A pod is also a damage part, so it stays hidden until an upgrade level shows it.
    parts.damage.push_back(&gun.gameObject());
  }
  PadDamageParts(parts, turret, Vec3(-0.5f, 0.8f, -0.6f) * s);
  // The bar point is not scaled, so it sits at height 6 on all three tanks.
  FinishBody(body, parts, Vec3(0, 0.8f, 0) * s, {0, 6, 0});
}

}  // namespace sf::tier_bodies
