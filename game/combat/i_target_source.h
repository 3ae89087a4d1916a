#pragma once
#include "engine/core/math.h"

namespace sf {

// Whatever a gun asks for its aim point: a unit's detector, the player's turret.
class ITargetSource {
 public:
  virtual ~ITargetSource() = default;
  virtual bool IsHasTarget() = 0;
  // The nearest target's aim point; (0, 0, 0) when there is none.
  virtual Vec3 NearestEnemyPos() = 0;
};

}  // namespace sf
