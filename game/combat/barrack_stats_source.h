#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/save/barrack_stats.h"

namespace sf {

// What the units of a barrack read of it: its statistics and their change. The upgrade
// spot that grows them lives with the economy.
class BarrackStatsSource : public Component {
 public:
  Event<> OnStatsChanged;  // after every upgrade

  const BarrackStats& Stats() const { return barrackStats; }

 protected:
  BarrackStats barrackStats;
};

}  // namespace sf
