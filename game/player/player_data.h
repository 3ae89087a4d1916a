#pragma once
#include <cstdint>

namespace sf {

// The player's tuning record ("player_data.json" under the content folder).
struct PlayerData {
  int32_t healthPoint = 100;     // start health when no saved player stats exist
  float movementSpeed = 8;       // start speed in units per second, likewise
  float rotationSpeed = 10;      // turn rate factor when lerpRotation is on
  float attackCooldown = 0.5f;   // kept for the record; guns time themselves
  float triggerRadius = 15;      // turret detection radius
  float towerRotationSpeed = 5;  // turret turn rate factor
  float raycastDistance = 2.5f;  // length of the forward obstacle probe
  bool lerpRotation = true;

  template <class V>
  void Fields(V& v) {
    v("healthPoint", healthPoint);
    v("movementSpeed", movementSpeed);
    v("rotationSpeed", rotationSpeed);
    v("attackCooldown", attackCooldown);
    v("triggerRadius", triggerRadius);
    v("towerRotationSpeed", towerRotationSpeed);
    v("raycastDistance", raycastDistance);
    v("lerpRotation", lerpRotation);
  }
};

}  // namespace sf
