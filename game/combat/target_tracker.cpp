/*
 * Shows, scales and places the marker of the aimed-at enemy, or hides it.
 */
#include "game/combat/target_tracker.h"

#include "engine/scene/game_object.h"

namespace sf {

void TargetTracker::SetTarget(Vec3 position, float radius) {
  // Stored even when the marker is gone; hiding the marker later does not reset it.
  targetPos = position;
  if (GameObject* marker = tracker.Get()) {
    marker->SetActive(true);
    marker->transform().SetLocalScale(Vec3(radius));
  }
  transform().SetPosition(position);
}

void TargetTracker::DisableTargetTracker() {
  if (GameObject* marker = tracker.Get()) marker->SetActive(false);
}

}  // namespace sf
