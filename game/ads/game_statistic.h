#pragma once
#include "engine/scene/world.h"
#include "game/core/dead_type.h"

namespace sf {

// Soldiers, vehicles and towers destroyed in this level run, on either side.
class GameStatistic : public Singleton<GameStatistic> {
 public:
  int StickmanDied() const { return stickmanDied_; }
  int VehicleDied() const { return vehicleDied_; }
  int TowerDied() const { return towerDied_; }
  // Values outside the known kinds are ignored.
  void AddToStatistic(DeadType type);

 private:
  int stickmanDied_ = 0;
  int vehicleDied_ = 0;
  int towerDied_ = 0;
};

}  // namespace sf
