/*
 * Builds the bodies of soldiers, tanks and rocket artillery from primitive parts and returns what
 * a unit needs of them, such as renderers and muzzle points. A soldier is a skeleton made from the
 * BONES table, each bone with its ragdoll body, and the looks hang on the bones. Vehicles hang
 * below one hull object, and the plain and sniper tanks share BuildTank. Object names and nesting
 * matter: the animation clips reach bones, hull, gun and rack by path, so a renamed or moved
 * object loses its animation.
 */
#include "game/templates/unit_bodies.h"

#include <string>

#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/combat/ragdoll_controller.h"
#include "game/content/unit_names.h"
#include "game/core/game_layers.h"
#include "game/templates/looks.h"

namespace sf::unit_scene {
namespace {
using looks::Part;

MaterialRef Side(FractionSide side) {
  return side == FractionSide::Friend ? looks::Friend() : looks::Enemy();
}
MaterialRef Dark() {
  static const MaterialRef m = MakeMaterial("EnemyAccent", ColorFromHex("#3A2E2B"));
  return m;
}
MaterialRef Trim(FractionSide side) {
  return side == FractionSide::Friend ? looks::Accent() : Dark();
}

// Adds the part's renderer to the body's list; a part made without this call would be drawn but
// missing from that list.
void Keep(Body& body, GameObject& part) {
  body.renderers.emplace_back(part.GetComponent<MeshRenderer>());
}

enum class Link { None, Cone, Hinge };
struct Bone {
  const char* name;
  // A parent must stand earlier in the table, because BuildSoldierBody looks it up among the bones
  // already built.
  int parent;  // index in BONES, -1: the skeleton
  Vec3 at;     // local to the parent
  float radius, length;
  // With 0, as for the hips, the capsule is centred on the joint.
  float down;  // +1: the limb reaches up from its joint, -1: down
  float mass;
  Link link;
  Vec3 limits;  // cone: swing, swing, twist; hinge: min, max
};
// Hips first: the ragdoll's central body.
const Bone BONES[] = {
    {"Hips", -1, {0, 0.95f, 0}, 0.14f, 0.3f, 0, 10, Link::None, {}},
    {"Spine", 0, {0, 0.1f, 0}, 0.16f, 0.5f, 1, 10, Link::Cone, {30, 30, 20}},
    {"Head", 1, {0, 0.55f, 0}, 0.13f, 0.26f, 1, 4, Link::Cone, {40, 40, 30}},
    {"UpperArmL", 1, {-0.24f, 0.45f, 0}, 0.06f, 0.32f, -1, 2, Link::Cone, {80, 80, 40}},
    {"ForearmL", 3, {0, -0.3f, 0}, 0.05f, 0.3f, -1, 1.5f, Link::Hinge, {-120, 0, 0}},
    {"UpperArmR", 1, {0.24f, 0.45f, 0}, 0.06f, 0.32f, -1, 2, Link::Cone, {80, 80, 40}},
    {"ForearmR", 5, {0, -0.3f, 0}, 0.05f, 0.3f, -1, 1.5f, Link::Hinge, {-120, 0, 0}},
    {"ThighL", 0, {-0.1f, -0.08f, 0}, 0.08f, 0.45f, -1, 5, Link::Cone, {60, 30, 20}},
    {"ShinL", 7, {0, -0.45f, 0}, 0.07f, 0.45f, -1, 3, Link::Hinge, {0, 120, 0}},
    {"ThighR", 0, {0.1f, -0.08f, 0}, 0.08f, 0.45f, -1, 5, Link::Cone, {60, 30, 20}},
    {"ShinR", 9, {0, -0.45f, 0}, 0.07f, 0.45f, -1, 3, Link::Hinge, {0, 120, 0}},
};
// Positions in BONES, to be kept in step with its order. Rows after HEAD are all drawn as limbs,
// so a bone of another sort must not simply be added at the end.
constexpr int HIPS = 0, SPINE = 1, HEAD = 2, FOREARM_R = 6;
constexpr int SNIPER_TIER = 2;
// A dead soldier's joints are a third of a battle's physics step: a few solver passes hold a
// falling body together as well as the world's ten do to the eye.
constexpr int RAGDOLL_JOINT_ITERATIONS = 4;

// A bone with its ragdoll body, its capsule and its joint to the parent bone.
GameObject& BuildBone(GameObject& parent, const Bone& b, Rigidbody* parentBody) {
  GameObject& bone = parent.world().CreateObject(b.name, &parent.transform());
  bone.transform().SetLocalPosition(b.at);
  bone.SetLayer(game_layers::RAGDOLL);
  auto& body = bone.AddComponent<Rigidbody>();
  body.SetMass(b.mass);
  // Forces do not move a kinematic body, so the animated pose holds until something frees it.
  body.SetKinematic(true);
  auto& capsule = bone.AddComponent<CapsuleCollider>();
  capsule.SetRadius(b.radius);
  capsule.SetHeight(b.length);
  // Moves the capsule half its length away from the joint, so that it starts there and does not
  // straddle it. For an upper arm, -1 * 0.32 * 0.5 puts the centre 0.16 below the shoulder.
  capsule.SetCenter({0, b.down * b.length * 0.5f, 0});
  Joint* joint = nullptr;
  if (b.link == Link::Cone) {
    auto& cone = bone.AddComponent<ConeTwistJoint>();
    cone.SetAxis({0, 1, 0});
    cone.SetLimits(b.limits.x, b.limits.y, b.limits.z);
    joint = &cone;
  } else if (b.link == Link::Hinge) {
    auto& hinge = bone.AddComponent<HingeJoint>();
    // A hinge bends about the x axis alone. The forearms' range of -120 to 0 and the shins' 0 to
    // 120 make elbows and knees fold in opposite directions.
    hinge.SetAxis({1, 0, 0});
    hinge.SetLimits(b.limits.x, b.limits.y);
    joint = &hinge;
  }
  // The hips have no link, so they get no joint, and their null `parentBody` is not used.
  if (joint) {
    joint->SetSolverIterations(RAGDOLL_JOINT_ITERATIONS);
    joint->SetConnectedBody(parentBody);
  }
  return bone;
}

// A vehicle's look hangs below "Body", which the animations rock.
GameObject& VehicleHull(GameObject& root, Body& body) {
  // The name is the first step of the vehicle clips' paths, such as "Body/Turret/Gun".
  GameObject& hull = root.world().CreateObject("Body", &root.transform());
  body.mesh = &hull;
  return hull;
}

// A limb drawn as a capsule along its bone.
void Limb(Body& body, GameObject& bone, const Bone& b, MaterialRef material) {
  // The same centre as BuildBone gives the collider, so look and capsule lie together. The capsule
  // shape is 1 wide and 2 high, so the scale below takes the diameter but half the length: 0.12,
  // 0.16, 0.12 for an upper arm.
  const float half = b.down * b.length * 0.5f;
  Keep(body, Part(bone, std::string(b.name) + "Look", PrimitiveType::Capsule, {0, half, 0},
                  {b.radius * 2, b.length * 0.5f, b.radius * 2}, std::move(material)));
}
}  // namespace

// Made on the first call and shared from then on. The order matters: BuildSoldierBody takes entry
// 0 for the torso.
const std::vector<MeshRef>& SoldierMeshes() {
  // Each fills the same 1 x 2 x 1 as the capsule, so one part scale serves all three.
  static const std::vector<MeshRef> meshes = {
      std::make_shared<const Mesh>(CapsuleMesh()),
      std::make_shared<const Mesh>(CylinderMesh()),
      std::make_shared<const Mesh>(BoxMesh({1, 2, 1})),
  };
  return meshes;
}

SoldierBody BuildSoldierBody(GameObject& root, FractionSide side) {
  World& world = root.world();
  SoldierBody body;
  GameObject& skeleton = world.CreateObject("Skeleton", &root.transform());
  body.mesh = &skeleton;
  // Filled in the table's order, so an index in BONES is also an index here; the parent lookup and
  // the constants HIPS to FOREARM_R rely on that.
  std::vector<GameObject*> bones;
  for (const Bone& b : BONES) {
    GameObject& parent = b.parent < 0 ? skeleton : *bones[static_cast<size_t>(b.parent)];
    bones.push_back(
        &BuildBone(parent, b, b.parent < 0 ? nullptr : parent.GetComponent<Rigidbody>()));
  }
  auto& ragdoll = skeleton.AddComponent<RagdollController>();
  // The hips are the root of the bone tree and the one bone without a joint of its own.
  ragdoll.mainRb = bones[HIPS]->GetComponent<Rigidbody>();

  const MaterialRef colour = Side(side), trim = Trim(side);
  Keep(body, Part(*bones[HIPS], "Pelvis", PrimitiveType::Box, Vec3(0), {0.32f, 0.18f, 0.2f}, trim));
  GameObject& torso = Part(*bones[SPINE], unit_names::SOLDIER_MESH_PART, PrimitiveType::Capsule,
                           {0, 0.25f, 0}, {0.36f, 0.24f, 0.24f}, colour);
  torso.GetComponent<MeshRenderer>()->SetMesh(SoldierMeshes()[0]);
  // The torso's renderer is held on its own as well as in the list, so code that changes it need
  // not search for it.
  body.torso = torso.GetComponent<MeshRenderer>();
  Keep(body, torso);
  Keep(body, Part(*bones[HEAD], "Face", PrimitiveType::Sphere, {0, 0.13f, 0}, Vec3(0.26f),
                  looks::Accent()));
  Keep(body, Part(*bones[HEAD], "Helmet", PrimitiveType::Sphere, {0, 0.19f, -0.01f},
                  {0.29f, 0.17f, 0.29f}, colour));
  if (side == FractionSide::Enemy)
    Keep(body, Part(*bones[HEAD], "Spike", PrimitiveType::Cone, {0, 0.31f, 0},
                    {0.08f, 0.14f, 0.08f}, trim));
  // Covers rows 3 to 10, the arms and legs. Hips, spine and head got their own looks above.
  for (size_t i = HEAD + 1; i < bones.size(); ++i) Limb(body, *bones[i], BONES[i], colour);
  // Along the forearm beyond the hand: forward when the arm is raised.
  Keep(body, Part(*bones[FOREARM_R], "Rifle", PrimitiveType::Box, {0, -0.5f, 0.04f},
                  {0.06f, 0.7f, 0.09f}, looks::Tread()));
  // A fixed point that is not tied to the rifle or its bone, so it does not follow the animation.
  body.muzzles = {{0.1f, 1.35f, 0.7f}};
  return body;
}

namespace {
// A tank of `tier`, its barrels `barrelLength` long.
Body BuildTank(GameObject& root, FractionSide side, int tier, float barrelLength) {
  World& world = root.world();
  Body body;
  GameObject& hull = VehicleHull(root, body);
  // Each tier adds 8 % of the base size: tier 1 gives 1, tier 2 gives 1.08 and tier 6 gives 1.4.
  const float s = 1 + 0.08f * static_cast<float>(tier - 1);
  const MaterialRef colour = Side(side), trim = Trim(side);
  // The hull's centre at 0.7 plus half its height of 0.8; the turret rests on this level.
  const float hullTop = 1.1f * s;
  Keep(body, Part(hull, "Hull", PrimitiveType::Box, {0, 0.7f * s, 0}, Vec3(2.2f, 0.8f, 3.2f) * s,
                  colour));
  Keep(body, Part(hull, "Glacis", PrimitiveType::Box, {0, 0.85f * s, 1.65f * s},
                  Vec3(2.2f, 0.5f, 0.5f) * s, colour, Euler(40, 0, 0)));
  for (float x : {-1.25f, 1.25f}) {
    Keep(body, Part(hull, "Tread", PrimitiveType::Box, {x * s, 0.4f * s, 0},
                    Vec3(0.5f, 0.75f, 3.5f) * s, looks::Tread()));
    // Looks build up with the tier: side plates from 2, an antenna from 3 (enemies have it at
    // once), two barrels from 4, a wider turret from 5 and three barrels from 6.
    if (tier >= 2)
      Keep(body, Part(hull, "Armour", PrimitiveType::Box, {x * 1.05f * s, 0.85f * s, 0},
                      Vec3(0.12f, 0.45f, 2.6f) * s, trim));
  }
  // The turret turns on its ring; the gun on it kicks when it fires.
  GameObject& turret = world.CreateObject("Turret", &hull.transform());
  // The turret's look is 0.5 * s high, so raising its centre by half of that sets it on the hull.
  turret.transform().SetLocalPosition({0, hullTop + 0.25f * s, -0.2f * s});
  body.turret = &turret;
  // The turret's look and barrels hang on the gun and not on the turret itself. The clips turn the
  // gun, which leaves the turret's own rotation free for aiming.
  GameObject& gun = world.CreateObject("Gun", &turret.transform());
  const float turretSize = (tier >= 5 ? 1.5f : 1.3f) * s;
  Keep(body, Part(gun, "TurretLook", PrimitiveType::Cylinder, Vec3(0),
                  {turretSize, 0.25f * s, turretSize}, colour));
  Keep(body, Part(gun, "Hatch", PrimitiveType::Cylinder, {0, 0.27f * s, -0.2f * s},
                  Vec3(0.5f, 0.05f, 0.5f) * s, trim));
  const int barrels = tier >= 6 ? 3 : tier >= 4 ? 2 : 1;
  // 0.45 of the turret's width is just inside its rim at 0.5, so the barrels meet the round wall
  // without a gap.
  const float length = barrelLength * s, barrelStart = turretSize * 0.45f;
  for (int i = 0; i < barrels; ++i) {
    // Spreads the barrels evenly about the middle, 0.35 * s apart: one stands at 0, two at -0.175
    // and 0.175, three at -0.35, 0 and 0.35, each times s.
    const float x = (static_cast<float>(i) - static_cast<float>(barrels - 1) * 0.5f) * 0.35f * s;
    Keep(body, Part(gun, "Barrel", PrimitiveType::Cylinder, {x, 0, barrelStart + length * 0.5f},
                    {0.16f * s, length * 0.5f, 0.16f * s}, looks::Tread(), Euler(90, 0, 0)));
    // The barrel's tip with the turret facing forward. The gun has no offset of its own, so adding
    // the turret's position is enough. A plain tier 1 tank gets y = 1.1 + 0.25 = 1.35 and z = -0.2
    // + 0.585 + 2 = 2.385.
    body.muzzles.push_back(turret.transform().localPosition() + Vec3(x, 0, barrelStart + length));
  }
  if (tier >= 3 || side == FractionSide::Enemy)
    Keep(body, Part(gun, "Antenna", PrimitiveType::Cylinder, {-0.45f * s, 0.8f * s, -0.4f * s},
                    {0.04f, 0.8f * s, 0.04f}, looks::Tread()));
  if (side == FractionSide::Enemy)
    Keep(body, Part(gun, "Flag", PrimitiveType::Box, {-0.15f * s, 1.35f * s, -0.4f * s},
                    Vec3(0.6f, 0.4f, 0.04f) * s, colour));
  // With a height of 1.6 about a centre at 0.8, the box runs from the ground to the turret's top;
  // the antenna and flag stand out above it.
  body.hitCentre = {0, 0.8f * s, 0};
  body.hitSize = Vec3(2.8f, 1.6f, 3.6f) * s;
  return body;
}
}  // namespace

Body BuildTankBody(GameObject& root, FractionSide side, int tier) {
  return BuildTank(root, side, tier, 2);
}

Body BuildSniperTankBody(GameObject& root, FractionSide side) {
  // SNIPER_TIER gives one barrel and side plates. The barrel is 3.4 * 1.08 = 3.672 long, where a
  // plain tank of that tier has 2 * 1.08 = 2.16. The scope is added to the gun, found by its name,
  // so it kicks along with the barrel.
  Body body = BuildTank(root, side, SNIPER_TIER, 3.4f);
  // A long scope over the barrel: the sniper reads apart from the tanks at a glance.
  GameObject& gun = body.turret->transform().Find("Gun")->gameObject();
  Keep(body, Part(gun, "Scope", PrimitiveType::Cylinder, {0.3f, 0.32f, 0.6f}, {0.14f, 0.5f, 0.14f},
                  Trim(side), Euler(90, 0, 0)));
  return body;
}

Body BuildRocketArtilleryBody(GameObject& root, FractionSide side) {
  // This vehicle has a rack in place of a turret, so `body.turret` is not assigned here.
  Body body;
  GameObject& hull = VehicleHull(root, body);
  const MaterialRef colour = Side(side), trim = Trim(side);
  Keep(body, Part(hull, "Chassis", PrimitiveType::Box, {0, 0.75f, 0}, {2.2f, 0.5f, 4.4f}, colour));
  Keep(body, Part(hull, "Cab", PrimitiveType::Box, {0, 1.5f, 1.55f}, {2.2f, 1.1f, 1.3f}, colour));
  Keep(body,
       Part(hull, "Windscreen", PrimitiveType::Box, {0, 1.7f, 2.21f}, {1.8f, 0.45f, 0.04f}, trim));
  for (float x : {-1.1f, 1.1f})
    for (float z : {-1.5f, 0.f, 1.5f})
      Keep(body, Part(hull, "Wheel", PrimitiveType::Cylinder, {x, 0.45f, z}, {0.9f, 0.15f, 0.9f},
                      looks::Tread(), Euler(0, 0, 90)));
  // The rack lifts about its front edge.
  GameObject& rack = root.world().CreateObject("Rack", &hull.transform());
  rack.transform().SetLocalPosition({0, 1.1f, 0.6f});
  Keep(body,
       Part(rack, "Launcher", PrimitiveType::Box, {0, 0.45f, -1.5f}, {1.8f, 0.7f, 2.6f}, trim));
  for (float x : {-0.45f, 0.45f})
    for (float y : {0.25f, 0.65f}) {
      // The launcher's front face lies at -1.5 + 1.3 = -0.2, and a disc centred at -0.18 reaches
      // to -0.13, so the tube ends show in front of it.
      Keep(body, Part(rack, "Tube", PrimitiveType::Cylinder, {x, y, -0.18f}, {0.34f, 0.05f, 0.34f},
                      looks::Tread(), Euler(90, 0, 0)));
      // One muzzle for each of the four tubes, 0.4 above it, worked out once with the rack at
      // rest; the points do not move when the rack lifts. The first is at x = -0.45, y = 1.1 +
      // 0.25 + 0.4 = 1.75, z = 0.6 - 0.1 = 0.5.
      body.muzzles.push_back(rack.transform().localPosition() + Vec3(x, y + 0.4f, -0.1f));
    }
  if (side == FractionSide::Enemy)
    Keep(body,
         Part(hull, "Flag", PrimitiveType::Box, {-0.8f, 2.6f, 1.2f}, {0.6f, 0.4f, 0.04f}, colour));
  // Half the box's height of 2, so that it stands on the ground.
  body.hitCentre = {0, 1, 0};
  body.hitSize = {2.4f, 2, 4.6f};
  return body;
}

}  // namespace sf::unit_scene
