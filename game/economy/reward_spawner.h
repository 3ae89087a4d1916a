#pragma once
#include "engine/scene/world.h"

namespace sf {

class ObjectPools;

// Spills the reward screen's coins as pickups from the "Loot" pool, one a frame, each
// tipped at random and pushed along its own up axis. The reward screen calls Spill with
// the amount taken.
class RewardSpawner : public Component {
 public:
  static constexpr const char* POOL = "Loot";

  void Spill(int rewardCount);
  void Start() override;

 private:
  Routine SpillOneAFrame(int rewardCount);

  ObjectPools* pools = nullptr;
};

}  // namespace sf
