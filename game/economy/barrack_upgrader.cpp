/*
 * Keeps a barrack's statistics and the price left for its next level, and stores them after each
 * payment and each upgrade. Awake loads the record, Pay works the price down, and Upgrade then
 * raises level, price and unit figures before announcing and saving them.
 */
#include "game/economy/barrack_upgrader.h"

#include <algorithm>
#include <limits>

#include "game/economy/price_growth.h"
#include "game/economy/unit_position_handler.h"
#include "game/save/saver.h"

namespace sf {
namespace {
// Growth compounds until the limit: 100 raised by 5 percent gives 105, and the next raise gives
// 110.25.
float Raised(float value, int32_t percent, float limit) {
  return std::min(value + value * percent / 100.0f, limit);
}
}  // namespace

void BarrackUpgrader::Awake() {
  Load();
  if (UnitPositionHandler* slots = positionHandler.Get())
    slots->SetMaxPos(barrackStats.unitPosCount);
}

void BarrackUpgrader::Load() {
  if (auto stored = Saver::LoadRecord<BarrackStats>(barrackData.fileName)) {
    barrackStats = *stored;
    // More paid than the price would count as paid in full; keep what is owed sane.
    barrackStats.wastedMoney = std::min(barrackStats.wastedMoney, barrackStats.prise);
  } else {
    // Without botData the unit figures start from a default NPCData.
    const NPCData unit = botData ? *botData : NPCData{};
    barrackStats = {};
    barrackStats.maxLevel = barrackData.maxLevel;
    barrackStats.prise = barrackData.prise;
    barrackStats.health = unit.healthPoints;
    barrackStats.speed = unit.movementSpeed;
    barrackStats.range = unit.triggerDistance;
  }
  prise = barrackStats.PriseLeft();
  OnPriseChanged.Raise(prise);
}

// The part payment is saved at once, so coins already paid in survive a restart.
void BarrackUpgrader::Pay(int32_t coins) {
  prise -= coins;
  barrackStats.wastedMoney += coins;
  OnPriseChanged.Raise(prise);
  Save();
}

void BarrackUpgrader::Upgrade() {
  RaiseLevel();
  RaisePrice();
  GrowUnits(5);
  FinishUpgrade();
}

void BarrackUpgrader::RaiseLevel() {
  if (barrackStats.level < std::numeric_limits<int32_t>::max()) ++barrackStats.level;
  // The count rises even without a handler; Awake passes the stored count to the slots after a
  // load.
  if (barrackStats.unitPosCount < barrackData.unitPosCount) {
    if (UnitPositionHandler* slots = positionHandler.Get()) slots->AddPosition();
    ++barrackStats.unitPosCount;
  }
}

// The new price grows from the last full price, not from prise, which the payments have worked
// down.
void BarrackUpgrader::RaisePrice() {
  barrackStats.wastedMoney = 0;
  barrackStats.prise = RaisedByPercent(barrackStats.prise, barrackData.prisePercent);
  prise = barrackStats.prise;
}

void BarrackUpgrader::GrowUnits(int32_t rangePercent) {
  barrackStats.health =
      Raised(barrackStats.health, barrackData.upgradePercent, BarrackStats::MAX_HEALTH);
  barrackStats.speed = Raised(barrackStats.speed, 5, BarrackStats::MAX_SPEED);
  barrackStats.range = Raised(barrackStats.range, rangePercent, BarrackStats::MAX_RANGE);
}

// Comes last in an upgrade, so listeners and the stored record get the new level, price and unit
// figures together.
void BarrackUpgrader::FinishUpgrade() {
  OnPriseChanged.Raise(prise);
  OnStatsChanged.Raise();
  Save();
}

void BarrackUpgrader::Save() const { Saver::Save(barrackStats, barrackData.fileName); }

}  // namespace sf
