/*
 * Follows the barrack set last, answering with its statistics and passing on its changes.
 */
#include "game/combat/stats_handler.h"

namespace sf {

BarrackStats StatsHandler::Stats() const {
  const BarrackStatsSource* upgrader = barrackUpgrader.Get();
  return upgrader ? upgrader->Stats() : BarrackStats{};
}

void StatsHandler::SetUpgrader(BarrackStatsSource& upgrader) {
  // A reused unit may change barracks; without this the old one would go on raising StatsChanged.
  if (BarrackStatsSource* old = barrackUpgrader.Get())
    old->OnStatsChanged.Unsubscribe(subscription);
  barrackUpgrader = &upgrader;
  subscription = upgrader.OnStatsChanged.Subscribe(*this, [this] { LoadStats(); });
  UpgraderSet.Raise(upgrader);
}

void StatsHandler::OnDisable() {
  if (BarrackStatsSource* upgrader = barrackUpgrader.Get())
    upgrader->OnStatsChanged.Unsubscribe(subscription);
}

}  // namespace sf
