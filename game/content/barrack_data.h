#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/json_record.h"

namespace sf {

// The kinds of barrack a build spot may name: rifleman barracks change their building and
// soldiers over the first levels, tank barracks their tank model.
inline constexpr const char* RIFLEMAN_BARRACK = "rifleman";
inline constexpr const char* TANK_BARRACK = "tank";
inline bool IsBarrackKind(const std::string& kind) {
  return kind == RIFLEMAN_BARRACK || kind == TANK_BARRACK;
}

// The tuning of one kind of barrack, read from data/barracks/<kind>.json.
struct BarrackData {
  int32_t prise = 0;           // price of the first upgrade
  int32_t maxLevel = 0;        // copied into the stats; nothing limits the level by it
  int32_t unitPosCount = 0;    // the most standing slots that upgrades unlock
  int32_t prisePercent = 0;    // each upgrade raises the next price by this share
  int32_t upgradePercent = 0;  // each upgrade raises the units' health by this share
  // Storage name of the barrack's stats. Not part of the kind's file: one kind serves many
  // barracks, and each barrack's name is unique, so the level set-up derives it from that.
  std::string fileName;

  template <class V>
  void Fields(V& v) {
    constexpr double MAX = INT32_MAX;
    v("prise", prise, ValueRange{0, MAX});
    v("maxLevel", maxLevel, ValueRange{0, MAX});
    v("unitPosCount", unitPosCount, ValueRange{1, 64});
    v("prisePercent", prisePercent, ValueRange{0, 1000});
    v("upgradePercent", upgradePercent, ValueRange{0, 1000});
  }
};

}  // namespace sf
