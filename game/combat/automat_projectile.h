#pragma once
#include "game/combat/projectile.h"

namespace sf {

// Flies straight at its aim point at constant speed.
class AutomatProjectile : public Projectile {
 protected:
  Routine MoveToTarget() override;
};

}  // namespace sf
