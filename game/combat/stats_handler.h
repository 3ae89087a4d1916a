#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/barrack_upgrader.h"

namespace sf {

// Ties a produced army unit to the statistics of the barrack that made it: raises
// StatsChanged whenever that barrack's statistics change.
class StatsHandler : public Component {
 public:
  Event<> StatsChanged;

  BarrackUpgrader* GetBarrackUpgrader() const { return barrackUpgrader.Get(); }
  // A copy of the barrack's statistics; empty statistics before SetUpgrader.
  BarrackStats Stats() const;
  void SetUpgrader(BarrackUpgrader& upgrader);
  void LoadStats() { StatsChanged.Raise(); }
  void OnDisable() override;

 private:
  WeakRef<BarrackUpgrader> barrackUpgrader;
  SubscriptionId subscription = 0;
};

}  // namespace sf
