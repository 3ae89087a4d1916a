#pragma once
#include "game/combat/projectile.h"

namespace sf {

// Flies a parabola over the straight line to its aim point, flyAngle high at half way,
// in distance / speed seconds whatever the frame rate.
class BallisticProjectile : public Projectile {
 public:
  // The point of the arc at progress p (0 at the muzzle, 1 at the aim point).
  Vec3 ArcPoint(float p) const;

 protected:
  Routine MoveToTarget() override;
};

}  // namespace sf
