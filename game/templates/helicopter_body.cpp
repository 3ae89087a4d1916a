/*
 * Assembles the helicopter form of the player's tank from primitives. The turret hangs straight
 * from the body and the whole airframe hangs from the turret, so cabin, armour, fins and guns turn
 * together as it aims. While building, BuildHelicopter sorts the upgrade parts into the hp, speed
 * and damage lists of BodyParts, and FinishBody receives them once they are complete. The gun,
 * animation and landing components sit on the body itself.
 */
#include "engine/anim/animator.h"
#include "game/combat/tank_gun.h"
#include "game/player/gun_handler.h"
#include "game/player/helicopter_anim_handler.h"
#include "game/player/helicopter_landing.h"
#include "game/player/tower_rotater.h"
#include "game/templates/body_guns.h"
#include "game/templates/form_animations.h"
#include "game/templates/looks.h"
#include "game/templates/tier_bodies.h"

namespace sf::tier_bodies {
namespace {
using looks::Part;

constexpr float FRAME_HEIGHT = 1.5f;  // the airframe's centre over the skids
constexpr float FLY_HEIGHT = 3;       // of the form, on every window but the upgrade one
// Tips a primitive's long y axis onto z. The scale still counts in the primitive's own axes, so
// the tail boom's length is the middle number, 1.4.
const Quat ALONG_Z = AngleAxis(90, kRight);

// The blur of the turning blades: see-through, so the cabin shows under it.
MaterialRef RotorBlur() {
  // Made once and shared by the rotors of all helicopters; the blend mode is set before the handle
  // is given out.
  static const MaterialRef m = [] {
    MaterialRef blur = MakeMaterial("Rotor Blur", Color(0.96f, 0.96f, 0.98f, 0.25f));
    blur->blend = BlendMode::Alpha;
    return blur;
  }();
  return m;
}

// Cabin, tail boom and fin, skids, and the two rotors that the animations turn.
void BuildAirframe(GameObject& frame) {
  Part(frame, "Cabin", PrimitiveType::Capsule, Vec3(0), {1.5f, 1.2f, 1.5f}, looks::Friend(),
       ALONG_Z);
  Part(frame, "Canopy", PrimitiveType::Sphere, {0, 0.25f, 1.0f}, {1.1f, 0.8f, 1.0f},
       looks::Accent());
  Part(frame, "TailBoom", PrimitiveType::Cylinder, {0, 0.25f, -2.4f}, {0.3f, 1.4f, 0.3f},
       looks::Friend(), ALONG_Z);
  Part(frame, "TailFin", PrimitiveType::Box, {0, 0.7f, -3.6f}, {0.1f, 0.9f, 0.6f}, looks::Friend());
  for (float side : {-1.f, 1.f}) {
    Part(frame, "Skid", PrimitiveType::Box, {0.75f * side, -FRAME_HEIGHT + 0.1f, 0},
         {0.12f, 0.12f, 2.6f}, looks::Tread());
    Part(frame, "Strut", PrimitiveType::Box, {0.65f * side, -1.0f, 0}, {0.08f, 0.8f, 0.08f},
         looks::Tread());
  }
  // An empty pivot on the mast's axis: turning it carries hub, disc and blades round together,
  // with no need to move them one by one.
  GameObject& rotor = Child(frame, "Rotor", {0, 0.95f, 0});
  Part(rotor, "Hub", PrimitiveType::Cylinder, Vec3(0), {0.3f, 0.12f, 0.3f}, looks::Tread());
  Part(rotor, "Disc", PrimitiveType::Cylinder, {0, 0.05f, 0}, {5.2f, 0.01f, 5.2f}, RotorBlur());
  // Two long boxes crossed at a right angle make four blades, each reaching 2.7 from the hub.
  for (float angle : {0.f, 90.f})
    Part(rotor, "Blade", PrimitiveType::Box, {0, 0.08f, 0}, {5.4f, 0.04f, 0.3f}, looks::Tread(),
         AngleAxis(angle, kUp));
  // Shares the fin's height and depth, and stands 0.2 to its side so that the blade turns clear of
  // it.
  GameObject& tail = Child(frame, "TailRotor", {0.2f, 0.7f, -3.6f});
  Part(tail, "TailBlade", PrimitiveType::Box, Vec3(0), {0.05f, 1.1f, 0.15f}, looks::Tread());
}
}  // namespace

void BuildHelicopter(GameObject& body, const PlayerTankContent& content) {
  BodyParts parts;
  // The body is passed as the turret's parent too, where the mech passes its hips.
  TowerRotater& rotater = body_guns::AddTurret(body, body, content, {0, FRAME_HEIGHT, 0});
  GameObject& frame = Child(rotater.gameObject(), "Airframe", Vec3(0));
  BuildAirframe(frame);

  parts.hp.push_back(&Part(frame, "NoseArmour", PrimitiveType::Box, {0, -0.35f, 1.35f},
                           {0.9f, 0.4f, 0.3f}, looks::Accent()));
  for (float side : {-1.f, 1.f})
    parts.hp.push_back(&Part(frame, "SideArmour", PrimitiveType::Box, {0.78f * side, 0, 0},
                             {0.1f, 0.7f, 1.6f}, looks::Accent()));
  parts.speed.push_back(&Part(frame, "RearFin", PrimitiveType::Box, {0, 0.3f, -3.6f},
                              {1.3f, 0.08f, 0.4f}, looks::Accent()));
  for (float side : {-1.f, 1.f})
    parts.speed.push_back(&Part(frame, "Engine", PrimitiveType::Cylinder,
                                {0.45f * side, 0.75f, -0.4f}, {0.35f, 0.5f, 0.35f}, looks::Tread(),
                                ALONG_Z));

  // The nose gun, then the stub wings' burst and heavy guns as the damage levels come.
  Part(frame, "StubWings", PrimitiveType::Box, {0, -0.2f, 0.1f}, {2.6f, 0.1f, 0.5f},
       looks::Friend());
  auto& guns = body.AddComponent<GunHandler>();
  guns.towerRotater = &rotater;
  // The main gun comes from front(), so the content must hold at least one gun; LoadPlayerTank
  // refuses an empty list.
  guns.guns[GunHandler::MAIN_GUN] =
      &body_guns::AddGun<TankGun>(Child(frame, "MainGun", {0, -0.6f, 1.2f}), content.guns.front(),
                                  1, {Vec3(0), {0.12f, 0.5f, 0.12f}, 0.22f, looks::Tread()});
  // Indexed by gun number less one: gun 1 takes the left wing and gun 2 the right. A further gun
  // number in the loop would need a further mount here.
  const Vec3 wingMounts[] = {{-1.25f, -0.35f, 0.1f}, {1.25f, -0.35f, 0.1f}};
  for (int i = GunHandler::BURST_GUN; i <= GunHandler::HEAVY_GUN; ++i) {
    // A content with two guns fills the burst slot and stops, leaving the heavy slot at its
    // default. Guns past HEAVY_GUN get no place on this body.
    if (static_cast<size_t>(i) >= content.guns.size()) break;
    TankGun& gun = body_guns::AddGunPod<TankGun>(frame, content.guns[static_cast<size_t>(i)],
                                                 wingMounts[i - 1]);
    guns.guns[static_cast<size_t>(i)] = &gun;
    parts.damage.push_back(&gun.gameObject());
  }
  // Called after the loop, so that the list already holds the pods that were really built.
  PadDamageParts(parts, frame, {-0.3f, 1.0f, -1.2f});

  body.AddComponent<Animator>().SetController(form_animations::HelicopterAnimations());
  body.AddComponent<HelicopterAnimHandler>().towerRotater = &rotater;
  auto& landing = body.AddComponent<HelicopterLanding>();
  landing.landDistance = 0;
  landing.flyDistance = FLY_HEIGHT;
  FinishBody(body, parts, {0, FRAME_HEIGHT, 0}, {0, 6.5f, 0});
}

}  // namespace sf::tier_bodies
