#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/barrack_stats_source.h"

namespace sf {

// Ties a produced army unit to the statistics of the barrack that made it: raises
// StatsChanged whenever that barrack's statistics change.
class StatsHandler : public Component {
 public:
  Event<> StatsChanged;
  // The unit has been given to a barrack (again, each time it comes out of its pool).
  Event<BarrackStatsSource&> UpgraderSet;

  BarrackStatsSource* GetBarrackUpgrader() const { return barrackUpgrader.Get(); }
  // A copy of the barrack's statistics; empty statistics before SetUpgrader.
  BarrackStats Stats() const;
  void SetUpgrader(BarrackStatsSource& upgrader);
  void LoadStats() { StatsChanged.Raise(); }
  void OnDisable() override;

 private:
  WeakRef<BarrackStatsSource> barrackUpgrader;
  SubscriptionId subscription = 0;
};

}  // namespace sf
