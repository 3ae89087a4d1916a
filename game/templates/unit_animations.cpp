#include "game/templates/unit_animations.h"

#include <initializer_list>
#include <utility>

namespace sf::unit_scene {
namespace {
using Keys = std::initializer_list<std::pair<float, Vec3>>;  // (seconds, Euler degrees)

void Turn(AnimationClip& clip, const char* bone, Keys keys) {
  for (const auto& [time, euler] : keys) clip.AddRotationKey(bone, time, Euler(euler));
}

// The three states over clips of those names, the attack at "attackSpeed".
std::shared_ptr<const AnimatorController> Controller(AnimationClip idle, AnimationClip move,
                                                     AnimationClip shoot) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("attackSpeed", 1);
  c->AddClip(std::move(idle));
  c->AddClip(std::move(move));
  c->AddClip(std::move(shoot));
  const int base = c->AddLayer("Base");
  c->AddState(base, {.name = "Idle", .clip = "Idle"});
  c->AddState(base, {.name = "Move", .clip = "Move"});
  c->AddState(base, {.name = "Shoot", .clip = "Shoot", .speedParameter = "attackSpeed"});
  return c;
}

constexpr const char* SPINE = "Skeleton/Hips/Spine";
constexpr const char* ARM_L = "Skeleton/Hips/Spine/UpperArmL";
constexpr const char* ARM_R = "Skeleton/Hips/Spine/UpperArmR";
constexpr const char* FOREARM_L = "Skeleton/Hips/Spine/UpperArmL/ForearmL";
constexpr const char* FOREARM_R = "Skeleton/Hips/Spine/UpperArmR/ForearmR";
constexpr const char* THIGH_L = "Skeleton/Hips/ThighL";
constexpr const char* THIGH_R = "Skeleton/Hips/ThighR";
constexpr const char* SHIN_L = "Skeleton/Hips/ThighL/ShinL";
constexpr const char* SHIN_R = "Skeleton/Hips/ThighR/ShinR";

// Both hands on the rifle, held low or raised to the shoulder.
// `raise`: degrees the rifle arm lifts (90: the rifle level at the shoulder).
void HoldRifle(AnimationClip& clip, float raise, float length) {
  for (float t : {0.f, length}) {
    Turn(clip, ARM_L, {{t, {-raise + 10, 0, -25}}});
    Turn(clip, ARM_R, {{t, {-raise + 20, 0, 10}}});
    Turn(clip, FOREARM_L, {{t, {-40, 0, 0}}});
    Turn(clip, FOREARM_R, {{t, {-20, 0, 0}}});
  }
}
}  // namespace

std::shared_ptr<const AnimatorController> SoldierAnimations() {
  static const auto controller = [] {
    AnimationClip idle("Idle", 1.6f, true);
    Turn(idle, SPINE, {{0, {0, 0, 0}}, {0.8f, {3, 0, 0}}, {1.6f, {0, 0, 0}}});
    HoldRifle(idle, 70, 1.6f);

    constexpr float STRIDE = 0.7f, HALF = STRIDE / 2;
    AnimationClip move("Move", STRIDE, true);
    Turn(move, THIGH_L, {{0, {-30, 0, 0}}, {HALF, {30, 0, 0}}, {STRIDE, {-30, 0, 0}}});
    Turn(move, THIGH_R, {{0, {30, 0, 0}}, {HALF, {-30, 0, 0}}, {STRIDE, {30, 0, 0}}});
    Turn(move, SHIN_L, {{0, {10, 0, 0}}, {HALF / 2, {50, 0, 0}}, {HALF, {5, 0, 0}}});
    Turn(move, SHIN_R, {{HALF, {10, 0, 0}}, {HALF * 1.5f, {50, 0, 0}}, {STRIDE, {5, 0, 0}}});
    move.AddPositionKey("Skeleton/Hips", 0, {0, 0.95f, 0})
        .AddPositionKey("Skeleton/Hips", HALF / 2, {0, 1.0f, 0})
        .AddPositionKey("Skeleton/Hips", HALF, {0, 0.95f, 0})
        .AddPositionKey("Skeleton/Hips", HALF * 1.5f, {0, 1.0f, 0})
        .AddPositionKey("Skeleton/Hips", STRIDE, {0, 0.95f, 0});
    Turn(move, SPINE, {{0, {8, 0, 0}}, {STRIDE, {8, 0, 0}}});
    HoldRifle(move, 70, STRIDE);

    // One shot a second at attackSpeed 1, with the recoil after it.
    AnimationClip shoot("Shoot", 1, true);
    HoldRifle(shoot, 90, 1);
    Turn(shoot, SPINE, {{0, {0, 0, 0}}, {0.5f, {0, 0, 0}}, {0.55f, {-6, 0, 0}}, {0.8f, {0, 0, 0}}});
    shoot.AddEvent(0.5f, "Shoot");
    return Controller(std::move(idle), std::move(move), std::move(shoot));
  }();
  return controller;
}

namespace {
constexpr const char* HULL = "Body";
constexpr const char* GUN = "Body/Turret/Gun";  // the turret itself turns to its target

// A vehicle rocks gently on its springs standing and harder when it drives.
AnimationClip Rocking(const char* name, float length, float pitch) {
  AnimationClip clip(name, length, true);
  Turn(clip, HULL, {{0, {0, 0, 0}}, {length / 2, {pitch, 0, 0}}, {length, {0, 0, 0}}});
  return clip;
}
}  // namespace

std::shared_ptr<const AnimatorController> TankAnimations() {
  static const auto controller = [] {
    // A shot every 1.5 s at attackSpeed 1: the gun kicks up and settles.
    AnimationClip shoot("Shoot", 1.5f, true);
    Turn(shoot, GUN, {{0, {0, 0, 0}}, {0.3f, {0, 0, 0}}, {0.36f, {-5, 0, 0}}, {0.9f, {0, 0, 0}}});
    shoot.AddEvent(0.2f, "Shoot");
    return Controller(Rocking("Idle", 2, 0.4f), Rocking("Move", 0.5f, 1.2f), std::move(shoot));
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CombatHelicopterAnimations() {
  static const auto controller = [] {
    // A pair of shots from the pods every 1.5 s at attackSpeed 1, nose dipped to fire.
    AnimationClip shoot = Rocking("Shoot", 1.5f, 4);
    for (float t : {0.2f, 0.45f}) shoot.AddEvent(t, "Shoot");
    return Controller(Rocking("Idle", 2, 1.5f), Rocking("Move", 1, 6), std::move(shoot));
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> RocketArtilleryAnimations() {
  static const auto controller = [] {
    // Lock, raise the rack, three rockets, then the reload.
    AnimationClip shoot("Shoot", 2, true);
    Turn(shoot, "Body/Rack",
         {{0, {0, 0, 0}}, {0.5f, {-30, 0, 0}}, {1.8f, {-30, 0, 0}}, {2, {0, 0, 0}}});
    shoot.AddEvent(0.05f, "GetEnemyPosition");
    for (float t : {0.3f, 0.5f, 0.7f}) shoot.AddEvent(t, "Shoot");
    shoot.AddEvent(0.95f, "GetEnemyPosition");
    return Controller(Rocking("Idle", 2, 0.4f), Rocking("Move", 0.6f, 1.0f), std::move(shoot));
  }();
  return controller;
}

}  // namespace sf::unit_scene
