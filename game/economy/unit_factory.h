#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class BarrackUpgrader;
class BotStateProvider;
class ObjectPools;
class UnitPositionHandler;

// A built barrack's production: every `cooldown` seconds, while a standing slot was free,
// one unit from the pool, sent to the highest free slot with the barrack's statistics.
class UnitFactory : public Component {
 public:
  std::vector<std::string> pool;  // the unit pools' names; this factory uses the first
  WeakRef<GameObject> spawnPosition;
  WeakRef<UnitPositionHandler> positionHandler;
  WeakRef<BarrackUpgrader> upgrader;
  float cooldown = 0;  // seconds between production attempts

  // Starts production; once, when the barrack stands.
  void StartUnitSpawn();
  // The pool of the next unit.
  virtual const std::string& CurrentPool() const;

 private:
  Routine Produce();
  void SpawnUnit();

  bool producing = false;
};

// A tank barrack: one pool per tank model, the heavier the higher the barrack's level.
class TankFactory : public UnitFactory {
 public:
  static constexpr int32_t MODELS = 6;

  const std::string& CurrentPool() const override;
};

}  // namespace sf
