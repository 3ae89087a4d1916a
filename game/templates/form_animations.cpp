/*
 * Builds the mech and helicopter animations in code, as rotation and position keys on named bones.
 * The small helpers write keys into a clip, and each public function gathers its clips and states
 * into a controller. That controller is built on the first call and then shared, read-only, by
 * later callers. The clips loop, so the first and last keys of each bone must give the same pose
 * or the motion jumps at the seam.
 */
#include "game/templates/form_animations.h"

#include <initializer_list>
#include <utility>

namespace sf::form_animations {
namespace {
using Keys = std::initializer_list<std::pair<float, Vec3>>;  // (seconds, Euler degrees)

void Turn(AnimationClip& clip, const char* bone, Keys keys) {
  for (const auto& [time, euler] : keys) clip.AddRotationKey(bone, time, Euler(euler));
}

// The same rotation over the whole clip.
void Hold(AnimationClip& clip, const char* bone, Vec3 euler) {
  // Both ends get a key, so the bone has a pose of its own in this clip for its full length.
  Turn(clip, bone, {{0, euler}, {clip.length(), euler}});
}

void HipsAt(AnimationClip& clip, std::initializer_list<std::pair<float, float>> heights) {
  // Each key also sets x and z to zero, so the hips move only up and down.
  for (const auto& [time, y] : heights) clip.AddPositionKey(MECH_HIPS, time, {0, y, 0});
}

// Quarter turns about y, `turns` a clip, so the keys never take the short way back.
void Spin(AnimationClip& clip, const char* bone, int turns, Vec3 axisEuler = Vec3(0)) {
  // Four turns give 16 steps, so 17 keys, 0.0625 s apart in a one-second clip; the last, at 1440
  // degrees, matches the first. turns must be at least 1, since zero would divide by zero below.
  const int steps = turns * 4;
  for (int i = 0; i <= steps; ++i) {
    const float t = clip.length() * static_cast<float>(i) / static_cast<float>(steps);
    // The spin is applied first and the tilt after it, so the bone turns about its own tilted
    // axis. The tail rotor's 90 degrees about z lays that axis along x.
    clip.AddRotationKey(bone, t, Euler(axisEuler) * AngleAxis(90.f * static_cast<float>(i), kUp));
  }
}
}  // namespace

std::shared_ptr<const AnimatorController> MechAnimations() {
  static const auto controller = [] {
    constexpr float H = MECH_HIPS_HEIGHT;
    AnimationClip idle("Idle", 2, true);
    HipsAt(idle, {{0, H}, {1, H - 0.06f}, {2, H}});
    Hold(idle, MECH_THIGH_L, Vec3(0));
    Hold(idle, MECH_THIGH_R, Vec3(0));
    Hold(idle, MECH_SHIN_L, Vec3(0));
    Hold(idle, MECH_SHIN_R, Vec3(0));

    // The right leg repeats the left one half a stride (0.45 s) later. Each shin bends to 45
    // degrees midway through its thigh's swing from -25 to 25, at 0.225 s on the left and 0.675 s
    // on the right.
    constexpr float STRIDE = 0.9f, HALF = STRIDE / 2;
    AnimationClip move("Move", STRIDE, true);
    Turn(move, MECH_THIGH_L, {{0, {-25, 0, 0}}, {HALF, {25, 0, 0}}, {STRIDE, {-25, 0, 0}}});
    Turn(move, MECH_THIGH_R, {{0, {25, 0, 0}}, {HALF, {-25, 0, 0}}, {STRIDE, {25, 0, 0}}});
    Turn(move, MECH_SHIN_L,
         {{0, {10, 0, 0}}, {HALF / 2, {45, 0, 0}}, {HALF, {5, 0, 0}}, {STRIDE, {10, 0, 0}}});
    Turn(move, MECH_SHIN_R,
         {{0, {5, 0, 0}}, {HALF, {10, 0, 0}}, {HALF * 1.5f, {45, 0, 0}}, {STRIDE, {5, 0, 0}}});
    // The hips rise twice per stride, to 2.32 at the moments when the thighs pass each other.
    HipsAt(move, {{0, H}, {HALF / 2, H + 0.12f}, {HALF, H}, {HALF * 1.5f, H + 0.12f}, {STRIDE, H}});

    AnimationClip sit("Sit", 1, true);
    // Hips at 2.2 * 0.55 = 1.21. The shin hangs from the thigh, so its 120 degrees on top of -70
    // leaves it 50 degrees from the hips' own axis.
    HipsAt(sit, {{0, H * 0.55f}, {1, H * 0.55f}});
    Hold(sit, MECH_THIGH_L, {-70, 0, 0});
    Hold(sit, MECH_THIGH_R, {-70, 0, 0});
    Hold(sit, MECH_SHIN_L, {120, 0, 0});
    Hold(sit, MECH_SHIN_R, {120, 0, 0});

    auto c = std::make_shared<AnimatorController>();
    c->AddClip(std::move(idle));
    c->AddClip(std::move(move));
    c->AddClip(std::move(sit));
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .clip = "Idle"});
    c->AddState(base, {.name = "Move", .clip = "Move"});
    c->AddState(base, {.name = "Sit", .clip = "Sit"});
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> HelicopterAnimations() {
  static const auto controller = [] {
    constexpr float LENGTH = 1;
    // A pose leaning by `lean` degrees with both rotors turning.
    const auto flight = [](const char* name, Vec3 lean) {
      // All flight clips share one length and the same rotor keys, so blending between them
      // changes the lean without disturbing the rotors.
      AnimationClip clip(name, LENGTH, true);
      Hold(clip, HELI_AIRFRAME, lean);
      Spin(clip, HELI_ROTOR, 4);
      Spin(clip, HELI_TAIL_ROTOR, 6, {0, 0, 90});
      return clip;
    };
    AnimationClip idle("Idle", LENGTH, true);
    Turn(idle, HELI_AIRFRAME, {{0, {0, 0, 0}}, {0.5f, {2, 0, 1}}, {LENGTH, {0, 0, 0}}});
    Spin(idle, HELI_ROTOR, 4);
    Spin(idle, HELI_TAIL_ROTOR, 6, {0, 0, 90});

    constexpr float LEAN = 15;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("xVelocity");
    c->AddParameter("zVelocity");
    c->AddClip(std::move(idle));
    c->AddClip(flight("Level", Vec3(0)));
    c->AddClip(flight("Forward", {LEAN, 0, 0}));
    c->AddClip(flight("Back", {-LEAN, 0, 0}));
    c->AddClip(flight("Right", {0, 0, -LEAN}));
    c->AddClip(flight("Left", {0, 0, LEAN}));
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .clip = "Idle"});
    // The children sit at unit positions, so the parameters are expected as roughly -1 to 1 rather
    // than raw speeds: (0, 1) is the full 15 degree forward lean.
    c->AddState(base, {.name = "FlyMotion",
                       .blendParameters = {"xVelocity", "zVelocity"},
                       .blendChildren = {{"Level", {0, 0}},
                                         {"Forward", {0, 1}},
                                         {"Back", {0, -1}},
                                         {"Right", {1, 0}},
                                         {"Left", {-1, 0}}}});
    return c;
  }();
  return controller;
}

}  // namespace sf::form_animations
