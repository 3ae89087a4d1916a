#pragma once
#include "engine/scene/world.h"

namespace sf {

class TargetsDetector;

// A unit's turning part (a turret): it turns to the nearest target of the unit's detector,
// and back to the body's heading when there is none.
class TowerRotate : public Component {
 public:
  WeakRef<TargetsDetector> targetsDetector;
  WeakRef<GameObject> bodyRotation;  // the body whose heading it returns to
  float rotationSpeed = 20;          // interpolation factor per second

  Quat TargetRotation() const { return targetRotation; }
  Vec3 Direction() const { return direction; }

  void Update() override;

 private:
  Quat targetRotation{1, 0, 0, 0};  // the last yaw it turned toward
  Vec3 direction{0};                // the last direction to the target
};

}  // namespace sf
