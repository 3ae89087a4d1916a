/*
 * Builds a combat helicopter out of simple shapes and returns the handles needed to fly it, shoot
 * from it and break it up. Below one frame at flying height hang four pieces, cabin, tail, rotor
 * and skids, each with its own rigid body and box for the wreck. The returned pointers refer to
 * components of these objects and are of use only while those exist.
 */
#include "game/templates/combat_helicopter_body.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "game/support/rotor_spin.h"
#include "game/templates/child_object.h"
#include "game/templates/looks.h"

namespace sf::unit_scene {
namespace {
using looks::Part;

// Turns shapes that stand along y so that they lie along the flight direction.
const Quat ALONG_Z = AngleAxis(90, kRight);
constexpr float PIECE_MASS = 1;

MaterialRef Colour(FractionSide side) {
  return side == FractionSide::Friend ? looks::Friend() : looks::Enemy();
}

// A piece of the wreck: its parts are drawn below it, its box fits them.
GameObject& Piece(HelicopterBody& body, GameObject& parent, const char* name, Vec3 at, Vec3 box) {
  GameObject& piece = Child(parent, name, at);
  auto& rb = piece.AddComponent<Rigidbody>();
  // Kinematic and with its box switched off, a piece simply follows the frame and touches nothing.
  // Both have to be changed before it can fall as wreckage.
  rb.SetKinematic(true);
  rb.SetMass(PIECE_MASS);
  auto& shape = piece.AddComponent<BoxCollider>();
  shape.SetSize(box);
  shape.SetEnabled(false);
  // Shape and rigid body are added together, so the same index in `parts` and `rbs` means the same
  // piece.
  body.parts.push_back(&shape);
  body.rbs.push_back(&rb);
  return piece;
}

// Lists a part's renderer in the result; a part drawn without this would be missing from
// `renderers`.
void Keep(HelicopterBody& body, GameObject& part) {
  body.renderers.emplace_back(part.GetComponent<MeshRenderer>());
}
}  // namespace

HelicopterBody BuildCombatHelicopterBody(GameObject& root, FractionSide side) {
  HelicopterBody body;
  GameObject& frame = Child(root, "Body", {0, HELICOPTER_FLY_HEIGHT, 0});
  body.mesh = &frame;
  const MaterialRef colour = Colour(side);

  GameObject& cabin = Piece(body, frame, "CabinPiece", Vec3(0), {1.6f, 1.4f, 3});
  Keep(body,
       Part(cabin, "Cabin", PrimitiveType::Capsule, Vec3(0), {1.5f, 1.4f, 1.5f}, colour, ALONG_Z));
  Keep(body, Part(cabin, "Canopy", PrimitiveType::Sphere, {0, 0.2f, 1.1f}, {1.1f, 0.7f, 0.9f},
                  looks::Tread()));
  // Mirrors pylon, pod and muzzle to the left and right.
  for (float x : {-1.f, 1.f}) {
    Keep(body, Part(cabin, "Pylon", PrimitiveType::Box, {0.9f * x, -0.2f, 0.2f}, {0.8f, 0.1f, 0.4f},
                    looks::Tread()));
    Keep(body, Part(cabin, "Pod", PrimitiveType::Cylinder, {1.3f * x, -0.35f, 0.3f},
                    {0.35f, 0.6f, 0.35f}, colour, ALONG_Z));
    // Given in the root's space, hence the flying height, while the pod is placed relative to the
    // cabin. The pod's front is at 0.3 + 0.6 = 0.9, so the muzzle lies 0.05 ahead of it.
    body.muzzles.push_back({1.3f * x, HELICOPTER_FLY_HEIGHT - 0.35f, 0.95f});
  }

  GameObject& tail = Piece(body, frame, "TailPiece", {0, 0.25f, -2.6f}, {0.5f, 1.2f, 2.6f});
  Keep(body, Part(tail, "TailBoom", PrimitiveType::Cylinder, Vec3(0), {0.32f, 1.4f, 0.32f}, colour,
                  ALONG_Z));
  Keep(body,
       Part(tail, "TailFin", PrimitiveType::Box, {0, 0.45f, -1.1f}, {0.1f, 0.9f, 0.6f}, colour));
  Keep(body, Part(tail, "TailBlade", PrimitiveType::Box, {0.2f, 0.45f, -1.1f}, {0.05f, 1.1f, 0.15f},
                  looks::Tread()));

  GameObject& rotor = Piece(body, frame, "RotorPiece", {0, 0.95f, 0}, {4, 0.2f, 4});
  Keep(body,
       Part(rotor, "Hub", PrimitiveType::Cylinder, Vec3(0), {0.3f, 0.15f, 0.3f}, looks::Tread()));
  // The blades get an object of their own so that only they spin; the hub and the piece's box stay
  // still.
  GameObject& blades = Child(rotor, "Blades");
  blades.AddComponent<RotorSpin>();
  // Two bars crossed at right angles look like four blades.
  for (float angle : {0.f, 90.f})
    Keep(body, Part(blades, "Blade", PrimitiveType::Box, {0, 0.1f, 0}, {5.4f, 0.04f, 0.3f},
                    looks::Tread(), AngleAxis(angle, kUp)));

  GameObject& skids = Piece(body, frame, "SkidPiece", {0, -0.95f, 0}, {1.7f, 0.3f, 2.6f});
  for (float x : {-0.75f, 0.75f})
    Keep(body,
         Part(skids, "Skid", PrimitiveType::Box, {x, 0, 0}, {0.12f, 0.12f, 2.6f}, looks::Tread()));

  // Also in the root's space, and only reported, not made into a collider here. Along z it covers
  // -0.5 ± 2.5, from -3 to 2, so the tip of the tail sticks out of it.
  body.hitCentre = {0, HELICOPTER_FLY_HEIGHT, -0.5f};
  body.hitSize = {2.4f, 2, 5};
  return body;
}

}  // namespace sf::unit_scene
