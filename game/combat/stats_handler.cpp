#include "game/combat/stats_handler.h"

namespace sf {

BarrackStats StatsHandler::Stats() const {
  const BarrackUpgrader* upgrader = barrackUpgrader.Get();
  return upgrader ? upgrader->Stats() : BarrackStats{};
}

void StatsHandler::SetUpgrader(BarrackUpgrader& upgrader) {
  if (BarrackUpgrader* old = barrackUpgrader.Get()) old->OnStatsChanged.Unsubscribe(subscription);
  barrackUpgrader = &upgrader;
  subscription = upgrader.OnStatsChanged.Subscribe(*this, [this] { LoadStats(); });
}

void StatsHandler::OnDisable() {
  if (BarrackUpgrader* upgrader = barrackUpgrader.Get())
    upgrader->OnStatsChanged.Unsubscribe(subscription);
}

}  // namespace sf
