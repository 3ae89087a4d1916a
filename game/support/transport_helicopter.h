#pragma once
#include <string>

#include "engine/routine/task.h"
#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class RewardSupportTank;

// Comes down over a support tank, lifts it away and goes back to its pool. It flies
// vertically only, at the tank's x and z.
class TransportHelicopter : public Component {
 public:
  static constexpr float CRUISE_HEIGHT = 65;
  static constexpr float LANDING_HEIGHT = 1;
  static constexpr float HEIGHT_TOLERANCE = 0.5f;

  float speed = 15;  // metres per second, up and down

  void EvacuateTank(Vec3 tankPos, RewardSupportTank& _tank, const std::string& _pool);

  void Awake() override;

 private:
  // Down, the tank on board, up, and back to the pool.
  Routine Evacuate();
  // Moves towards `height` a frame at a time until within the tolerance of it.
  Routine FlyTo(float height);

  ObjectPools* pools = nullptr;
  std::string pool;
  WeakRef<RewardSupportTank> tank;
  WeakRef<GameObject> tankParent;  // where the tank hung before the pick-up
};

}  // namespace sf
