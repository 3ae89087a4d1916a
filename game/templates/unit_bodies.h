#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/combat/fraction_side.h"

namespace sf::unit_scene {

// What a unit template wires up after its body is built.
struct Body {
  GameObject* mesh = nullptr;                    // hidden and shown by distance culling
  std::vector<WeakRef<MeshRenderer>> renderers;  // flicker and dead look
  std::vector<Vec3> muzzles;                     // in the unit's space
  Vec3 hitCentre{0}, hitSize{0};                 // a vehicle's hit box
  GameObject* turret = nullptr;                  // a tank's turning part
};

struct SoldierBody : Body {
  MeshRenderer* torso = nullptr;  // the part whose mesh follows the barrack's mesh level
};

// A stickman of eleven jointed bones below "Skeleton" (the ragdoll, kinematic until it
// falls), friend blue or enemy red with a spiked helmet, rifle in hand.
SoldierBody BuildSoldierBody(GameObject& root, FractionSide side);
// The torso's mesh at each barrack mesh level 0..2: one size, a heavier cut each level.
const std::vector<MeshRef>& SoldierMeshes();

// A tank below "Body": hull, treads, a turret ("Body/Turret") that turns with the gun on it
// ("Body/Turret/Gun") that kicks, and from tier 1 (lightest) to 6 a bigger hull,
// armour plates, an antenna, more barrels. Enemy tanks are red and fly a flag.
Body BuildTankBody(GameObject& root, FractionSide side, int tier);
// A tank with a long barrel and a scope: the sniper.
Body BuildSniperTankBody(GameObject& root, FractionSide side);
// A truck with a rocket rack ("Body/Rack") of four tubes.
Body BuildRocketArtilleryBody(GameObject& root, FractionSide side);

}  // namespace sf::unit_scene
