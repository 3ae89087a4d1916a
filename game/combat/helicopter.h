#pragma once
#include <vector>

#include "game/combat/vehicle_unit.h"

namespace sf {

class Collider;

// A combat helicopter: its shots spread around the target, and its wreck falls apart.
class Helicopter : public VehicleUnit {
 public:
  static constexpr float AIM_SPREAD = 5;  // radius of the sphere around the target

  // The wreck's pieces: their shapes, off while it flies, and their bodies, kinematic until
  // it dies.
  std::vector<Collider*> parts;
  std::vector<Rigidbody*> rbs;

  // At a random point near the nearest enemy; silent.
  void Shoot() override;

 protected:
  void Die() override;
};

}  // namespace sf
