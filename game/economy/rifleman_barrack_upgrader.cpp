/*
 * Keeps the building model and the announced mesh level in step with the stored stats, on load and
 * on upgrade. Once both levels reach LAST_MODEL, further upgrades leave the models alone.
 */
#include "game/economy/rifleman_barrack_upgrader.h"

#include <algorithm>

namespace sf {

void RiflemanBarrackUpgrader::Load() {
  BarrackUpgrader::Load();
  ShowBuilding();
  OnMeshChanged.Raise(barrackStats.meshLevel);
}

void RiflemanBarrackUpgrader::Upgrade() {
  RaiseLevel();
  if (barrackStats.barrackLevel < LAST_MODEL) {
    ++barrackStats.barrackLevel;
    ShowBuilding();
  }
  if (barrackStats.meshLevel < LAST_MODEL) {
    ++barrackStats.meshLevel;
    OnMeshChanged.Raise(barrackStats.meshLevel);
  }
  RaisePrice();
  GrowUnits(barrackData.upgradePercent);
  FinishUpgrade();
}

void RiflemanBarrackUpgrader::ShowBuilding() {
  // A stored index past the models shows the last one.
  const size_t shown =
      std::min(static_cast<size_t>(barrackStats.barrackLevel), barracks.size() - 1);
  // With three models, a stored level of 5 shows index 2. With none, size() - 1 wraps round, but
  // the loop has no rounds and the index goes unused.
  for (size_t i = 0; i < barracks.size(); ++i)
    if (GameObject* model = barracks[i].Get()) model->SetActive(i == shown);
}

}  // namespace sf
