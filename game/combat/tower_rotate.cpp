/*
 * Each frame turns the part a fraction of the way toward its nearest target or, without one,
 * toward the body's rotation.
 */
#include "game/combat/tower_rotate.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "game/combat/i_alive.h"
#include "game/combat/targets_detector.h"
#include "game/core/extentions.h"

namespace sf {
namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void TowerRotate::Update() {
  Transform& part = transform();
  // Clamped so that a long frame can't overshoot: at speed 20, a frame of 0.01 s turns a fifth of
  // the way, and one of 0.05 s or more turns all of it.
  const float t = Clamp01(rotationSpeed * time().deltaTime());
  TargetsDetector* detector = targetsDetector.Get();
  if (detector && detector->IsHasTarget()) {
    direction = Extentions::NearestPosition(detector->Targets(), part) - part.position();
    // Yaw 0 faces +z and height is left out, so a direction of (1, 5, 1) gives 45 degrees.
    targetRotation = Euler(0, std::atan2(direction.x, direction.z) * kRadToDeg, 0);
    part.SetRotation(Slerp(part.rotation(), targetRotation, t));
  } else if (const GameObject* body = bodyRotation.Get()) {
    part.SetRotation(Slerp(part.rotation(), body->transform().rotation(), t));
  }
}

}  // namespace sf
