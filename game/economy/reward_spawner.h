#pragma once
#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class RewardDisplay;

// Spills the reward screen's coins as pickups from the "Loot" pool, one a frame, each
// tipped at random and pushed along its own up axis.
class RewardSpawner : public Component {
 public:
  static constexpr const char* POOL = "Loot";

  void Start() override;
  void OnDestroy() override;

 private:
  Routine Spill(int rewardCount);

  ObjectPools* pools = nullptr;
  WeakRef<RewardDisplay> rewardDisplay;
  SubscriptionId subscription = 0;
};

}  // namespace sf
