/*
 * Assembles the mech form of the player's tank from primitives. Legs, torso and armour hang from
 * the hips, and the turret stands on the torso with the guns on it, so aiming turns the guns while
 * the armour stays with the hips. As in the helicopter, upgrade parts are gathered in BodyParts
 * lists that must be full before FinishBody takes them. The weapon handler lists the main gun
 * first and the pods after it in content order.
 */
#include <iterator>
#include <tuple>

#include "engine/anim/animator.h"
#include "game/player/mecha_anim_handler.h"
#include "game/player/player_weapon.h"
#include "game/player/player_weapon_handler.h"
#include "game/player/tower_rotater.h"
#include "game/templates/body_guns.h"
#include "game/templates/form_animations.h"
#include "game/templates/looks.h"
#include "game/templates/tier_bodies.h"

namespace sf::tier_bodies {
namespace {
using looks::Part;

constexpr float THIGH = 1.1f, SHIN = 1.1f;  // together the hips' height
// Gun pods on the turret: the shoulders first, then the roof.
const Vec3 GUN_MOUNTS[] = {
    {-1.1f, 0, 0.1f}, {1.1f, 0, 0.1f}, {-0.45f, 0.45f, -0.2f}, {0.45f, 0.45f, -0.2f}};

// A leg under the hips at `x`: thigh, knee, shin and foot, with a booster on the shin.
GameObject& BuildLeg(GameObject& hips, float x, const char* thighName, const char* shinName) {
  // Thigh and shin are unscaled pivots at the hip and the knee, and each look hangs half its
  // length below its pivot. Turning a pivot therefore swings the limb from its upper end, and the
  // shin follows the thigh.
  GameObject& thigh = Child(hips, thighName, {x, 0, 0});
  Part(thigh, "ThighLook", PrimitiveType::Box, {0, -THIGH / 2, 0}, {0.5f, THIGH, 0.55f},
       looks::Friend());
  Part(thigh, "Knee", PrimitiveType::Sphere, {0, -THIGH, 0}, Vec3(0.5f), looks::Tread());
  GameObject& shin = Child(thigh, shinName, {0, -THIGH, 0});
  Part(shin, "ShinLook", PrimitiveType::Box, {0, -SHIN / 2, 0.05f}, {0.42f, SHIN, 0.48f},
       looks::Tread());
  // The sole ends exactly SHIN below the knee, so with straight legs it is 2.2 under the hips.
  // MECH_HIPS_HEIGHT has to match that sum for the feet to meet the ground.
  Part(shin, "Foot", PrimitiveType::Box, {0, -SHIN + 0.1f, 0.15f}, {0.7f, 0.2f, 1.0f},
       looks::Friend());
  // The shin is returned, not the thigh, so that the caller's booster moves with the lower leg.
  return shin;
}
}  // namespace

void BuildMech(GameObject& body, const PlayerTankContent& content) {
  BodyParts parts;
  GameObject& hips = Child(body, "Hips", {0, form_animations::MECH_HIPS_HEIGHT, 0});
  Part(hips, "Pelvis", PrimitiveType::Box, {0, 0.1f, 0}, {1.3f, 0.4f, 0.9f}, looks::Tread());
  Part(hips, "Torso", PrimitiveType::Box, {0, 0.95f, 0}, {2.0f, 1.3f, 1.6f}, looks::Friend());
  Part(hips, "Visor", PrimitiveType::Box, {0, 1.15f, 0.81f}, {1.3f, 0.3f, 0.05f}, looks::Accent());
  for (auto [x, thigh, shin] :
       {std::tuple{-0.75f, "ThighL", "ShinL"}, std::tuple{0.75f, "ThighR", "ShinR"}}) {
    GameObject& lower = BuildLeg(hips, x, thigh, shin);
    parts.speed.push_back(&Part(lower, "Booster", PrimitiveType::Cylinder, {0, -SHIN * 0.6f, -0.3f},
                                {0.25f, 0.3f, 0.25f}, looks::Accent()));
  }
  // Put in front of the two boosters that the leg loop has already added, so the list runs jet
  // pack, left, right.
  parts.speed.insert(parts.speed.begin(),
                     &Part(hips, "JetPack", PrimitiveType::Box, {0, 1.0f, -0.95f},
                           {1.2f, 0.9f, 0.35f}, looks::Tread()));
  parts.hp.push_back(&Part(hips, "ChestPlate", PrimitiveType::Box, {0, 0.6f, 0.84f},
                           {1.6f, 0.5f, 0.1f}, looks::Accent()));
  for (float side : {-1.f, 1.f})
    parts.hp.push_back(&Part(hips, "ShoulderPlate", PrimitiveType::Box, {1.1f * side, 1.45f, 0},
                             {0.35f, 0.3f, 1.2f}, looks::Accent()));

  // The torso's top is 1.6 above the hips, and a turret 0.5 high centred at 1.85 rests just on it.
  TowerRotater& rotater = body_guns::AddTurret(body, hips, content, {0, 1.85f, 0});
  GameObject& turret = rotater.gameObject();
  Part(turret, "Turret", PrimitiveType::Box, Vec3(0), {1.4f, 0.5f, 1.3f}, looks::Friend());
  auto& handler = body.AddComponent<PlayerWeaponHandler>();
  handler.towerRotater = &rotater;
  // Needs at least one gun in the content, as front() on an empty list is undefined.
  handler.weapons.emplace_back(&body_guns::AddGun<PlayerWeapon>(
      Child(turret, "MainGun", Vec3(0)), content.guns.front(), 1,
      {{0, 0.05f, 1.4f}, {0.22f, 0.9f, 0.22f}, 0.35f, looks::Accent()}));
  // Gun 0 is the main gun, so gun i takes mount i - 1: three guns fill both shoulders and leave
  // the roof bare. The second test keeps the index inside the four mounts.
  for (size_t i = 1; i < content.guns.size() && i <= std::size(GUN_MOUNTS); ++i) {
    PlayerWeapon& gun =
        body_guns::AddGunPod<PlayerWeapon>(turret, content.guns[i], GUN_MOUNTS[i - 1]);
    handler.weapons.emplace_back(&gun);
    parts.damage.push_back(&gun.gameObject());
  }
  // Runs once the real pods are listed, and places its parts relative to the turret, so they turn
  // with the guns.
  PadDamageParts(parts, turret, {-0.4f, 0.9f, -0.5f});

  body.AddComponent<Animator>().SetController(form_animations::MechAnimations());
  body.AddComponent<MechaAnimHandler>();
  FinishBody(body, parts, {0, 3.0f, 0}, {0, 6.5f, 0});
}

}  // namespace sf::tier_bodies
