#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "engine/storage/json_record.h"
#include "game/combat/npc_data.h"

namespace sf {

// A barrack's unit statistics, seeded from its unit's tuning and grown by upgrades.
struct BarrackStats {
  float health = 0;
  float speed = 0;
  float range = 0;

  template <class V>
  void Fields(V& v) {
    v("health", health, ValueRange{1, INT32_MAX});
    v("speed", speed, ValueRange{0, 1000, true});
    v("range", range);
  }
};

// A barrack's statistics and their change event; its upgrade spot and levels build on it.
class BarrackUpgrader : public Component {
 public:
  Event<> OnStatsChanged;

  const BarrackStats& Stats() const { return stats; }
  // Starts the statistics from the unit's tuning record.
  void SeedFrom(const NPCData& unit) {
    SetStats({unit.healthPoints, unit.movementSpeed, unit.triggerDistance});
  }
  void SetStats(const BarrackStats& next) {
    stats = next;
    OnStatsChanged.Raise();
  }

 private:
  BarrackStats stats;
};

}  // namespace sf
