#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class BotStateProvider;

// One standing slot of a barrack's units: a marker under the slot holder.
class UnitPosition : public Component {};

// A barrack's standing slots: the first `maxPosCount` of its child markers are unlocked;
// the free ones are handed out from the highest index down, and all are free again when
// the army leaves for battle.
class UnitPositionHandler : public Component {
 public:
  int32_t MaxPosCount() const { return maxPosCount; }
  // Unlocked slots still free.
  int32_t PositionsCount() const { return positionCount; }
  const std::vector<WeakRef<UnitPosition>>& Positions() const { return positions; }

  // A free slot's position, taken; the zero vector when none is free.
  Vec3 TakePosition();
  // Unlocks the first `posCount` slots and marks them all free.
  void SetMaxPos(int32_t posCount);
  // Unlocks one more slot, free.
  void AddPosition();
  // Marks every unlocked slot free again.
  void ResetPositionsCount();

  void Awake() override;
  void OnEnable() override { FollowRoster(); }
  // The level may be built before the army roster.
  void Start() override { FollowRoster(); }
  void OnDisable() override;

 private:
  void FollowRoster();
  void ShowUnlocked();

  int32_t maxPosCount = 0;
  int32_t positionCount = 0;
  std::vector<WeakRef<UnitPosition>> unlockedPositions;  // free; the last is taken first
  std::vector<WeakRef<UnitPosition>> positions;          // all, in child order
  WeakRef<BotStateProvider> roster;
  SubscriptionId clearedSubscription = 0;
};

}  // namespace sf
