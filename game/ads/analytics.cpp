/*
 * Builds the game's analytics events and hands them to the current world's analytics service;
 * without a world they are dropped. Start and finish share one set of level parameters, and the
 * finish time is measured from the second stored at the last start.
 */
#include "game/ads/analytics.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "engine/services/analytics_service.h"
#include "game/save/stored_prefs.h"

namespace sf {
namespace {
int GameSeconds() {
  World* w = World::Current();
  return w ? static_cast<int>(w->clock().time()) : 0;
}

AnalyticsParams LevelParameters(const LevelData& levelData) {
  // Levels 1 to 3 give level_loop 0 and 4 to 7 give 1. The name's zero is a fixed prefix, not
  // padding: 5 gives "05_", 12 gives "012_".
  const int64_t n = Analytics::levelNumber();
  return {{"level_number", n},
          {"level_name", fmt::format("0{}_{}", n, levelData.mapName)},
          {"level_count", n},
          {"level_diff", levelData.difficult},
          {"level_loop", n / 4},
          {"level_random", int64_t{0}},
          {"level_type", levelData.levelType},
          {"game_mode", std::string("classic")}};
}

void Send(const std::string& name, AnalyticsParams data, bool flushNow) {
  if (World* w = World::Current()) w->Get<AnalyticsService>().Send(name, std::move(data), flushNow);
}
}  // namespace

int32_t Analytics::levelNumber() { return StoredPrefs::GetInt(LEVEL_COUNT_KEY, 1); }

void Analytics::SendLevelStart(const LevelData& levelData) {
  startTime() = GameSeconds();
  Send("level_start", LevelParameters(levelData), false);
}

void Analytics::SendLevelFinish(const LevelData& levelData, const std::string& Result) {
  const int now = GameSeconds();
  AnalyticsParams data = LevelParameters(levelData);
  data.push_back({"result", Result});
  // Both ends are cut to whole seconds first: 10.9 to 12.1 reports 2.
  data.push_back({"time", int64_t{now - startTime()}});
  data.push_back({"continue", int64_t{0}});
  Send("level_finish", std::move(data), false);
}

void Analytics::RateUs(int result) {
  Send("rate_us", {{"show_reason", std::string("new_player")}, {"rate_result", int64_t{result}}},
       true);
}

}  // namespace sf
