/*
 * Builds the supply crate and its pick-up sparkle from code and offers both through object pools.
 * RegisterTemplates ties each builder to a name, and BuildServices sets up a pool under that same
 * name. The crate carries a trigger volume, an animator and the SupplyBox component, which is told
 * both pool names. The animation finds the lid by its object name, so the clips and the crate's
 * look share the LID constant.
 */
#include "game/templates/supply_box_template.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "game/combat/particle_handler.h"
#include "game/support/supply_box.h"
#include "game/templates/child_object.h"
#include "game/templates/effect_looks.h"
#include "game/templates/looks.h"

namespace sf::supply_scene {
namespace {
constexpr int BOX_PREWARM = 1;
constexpr int FX_PREWARM = 1;
constexpr float SIZE = 2.4f;  // the crate's edge
constexpr float LID_OPEN_ANGLE = -115;
constexpr float OPEN_SECONDS = 0.4f;
const char* const LID = "Lid";

// The controller is built on the first call and shared by all later crates, which is why it is
// handed out as const.
std::shared_ptr<const AnimatorController> CrateAnimations() {
  static const auto controller = [] {
    AnimationClip closed("Closed", 1, true);
    // Keys the lid at rest instead of leaving the clip empty, so that playing it shuts a lid that
    // Open has turned.
    closed.AddRotationKey(LID, 0, kIdentity).AddRotationKey(LID, 1, kIdentity);
    AnimationClip open("Open", OPEN_SECONDS, false);
    // Swings 10 degrees too far and settles back: -125 degrees at 0.28 s, then -115 at 0.4 s.
    open.AddRotationKey(LID, 0, kIdentity)
        .AddRotationKey(LID, OPEN_SECONDS * 0.7f, Euler(LID_OPEN_ANGLE - 10, 0, 0))
        .AddRotationKey(LID, OPEN_SECONDS, Euler(LID_OPEN_ANGLE, 0, 0));
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(std::move(closed));
    c->AddClip(std::move(open));
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Closed", .clip = "Closed"});
    c->AddState(base, {.name = "Open", .clip = "Open"});
    return c;
  }();
  return controller;
}

// A wooden crate bound in gold straps; its lid hinges on the back edge over a heap of coins.
void BuildLook(GameObject& root) {
  const float h = SIZE * 0.5f;
  looks::Part(root, "Crate", PrimitiveType::Box, {0, 0, 0}, {SIZE, SIZE * 0.8f, SIZE},
              looks::Sand());
  // The straps are 0.06 larger than the crate, so they stand 0.03 proud on each side and their
  // faces don't flicker against the wood.
  looks::Part(root, "StrapAcross", PrimitiveType::Box, {0, 0, 0},
              {SIZE + 0.06f, SIZE * 0.8f + 0.06f, 0.3f}, looks::Gold());
  looks::Part(root, "StrapAlong", PrimitiveType::Box, {0, 0, 0},
              {0.3f, SIZE * 0.8f + 0.06f, SIZE + 0.06f}, looks::Gold());
  // Centred on the crate's top face, so that only the upper half shows, as a heap.
  looks::Part(root, "Coins", PrimitiveType::Sphere, {0, SIZE * 0.4f, 0},
              {SIZE * 0.8f, SIZE * 0.3f, SIZE * 0.8f}, looks::Gold());
  // The pivot lies on the top back edge, at y 0.96 and z -1.2. The board and its strap are moved
  // forward again by `h`, so they cover the crate when shut and swing around that edge when the
  // pivot turns.
  GameObject& lid = Child(root, LID, {0, SIZE * 0.4f, -h});  // the hinge
  looks::Part(lid, "LidBoard", PrimitiveType::Box, {0, 0.1f, h}, {SIZE + 0.1f, 0.2f, SIZE + 0.1f},
              looks::Sand());
  looks::Part(lid, "LidStrap", PrimitiveType::Box, {0, 0.12f, h}, {0.32f, 0.22f, SIZE + 0.14f},
              looks::Gold());
}

void BuildBox(GameObject& root) {
  root.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = root.AddComponent<BoxCollider>();
  // 2.9 on a side against the crate's 2.4, so a vehicle touches the volume slightly before it
  // reaches the wood. As a trigger it reports the contact without blocking the way.
  volume.SetSize(Vec3(SIZE + 0.5f));
  volume.SetTrigger(true);
  BuildLook(root);
  root.AddComponent<Animator>().SetController(CrateAnimations());
  auto& box = root.AddComponent<SupplyBox>();
  box.pool = SUPPLY_BOX_POOL;
  box.getFX = GET_FX_POOL;
}

void BuildGetFX(GameObject& root) {
  static const looks::Burst SPARKLE{"CoinSparkle",
                                    BlendMode::Additive,
                                    24,
                                    {0.5f, 0.9f},
                                    {2, 4},
                                    {0.2f, 0.4f},
                                    "#FFD24A",
                                    70,
                                    Gradient({{0, Vec3(1)}}, {{0, 1}, {1, 0}})};
  looks::SetBurst(root.AddComponent<ParticleSystem>(), SPARKLE, SIZE);
  root.AddComponent<ParticleHandler>().poolName = GET_FX_POOL;
}
}  // namespace

void RegisterTemplates(World& world) {
  world.templates().Register(SUPPLY_BOX_POOL, BuildBox);
  world.templates().Register(GET_FX_POOL, BuildGetFX);
}

void BuildServices(ObjectPools& pools) {
  pools.AddPool(SUPPLY_BOX_POOL, SUPPLY_BOX_POOL, BOX_PREWARM);
  pools.AddPool(GET_FX_POOL, GET_FX_POOL, FX_PREWARM);
}

}  // namespace sf::supply_scene
