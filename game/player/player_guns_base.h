#pragma once
#include <limits>

#include "engine/scene/world.h"

namespace sf {

class PlayerController;
class TankGun;
class TowerRotater;

// What both gun controllers of a body ask before they fire: whether the turret has a
// target, whether the player's current body lives, and whether the nearest target is
// within the range of the controller's first gun.
class PlayerGunsBase : public Component {
 public:
  WeakRef<TowerRotater> towerRotater;                               // set in the template
  PlayerController* playerController = nullptr;                     // filled by the wiring
  float distanceToTarget = std::numeric_limits<float>::infinity();  // at the last check

  // From this body to the turret's nearest aim point; +infinity without a target.
  float Distance();
  // Distance() within the first gun's attackRadius.
  bool CheckDistance();

  void Members(MemberTable& t) override;

 protected:
  // The gun whose range stands for all of them.
  virtual const TankGun* FirstGun() const = 0;
  bool TurretHasTarget();
  bool PlayerAlive() const;
};

}  // namespace sf
