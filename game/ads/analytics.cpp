#include "game/ads/analytics.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "game/ads/analytics_events.h"
#include "game/save/stored_prefs.h"

namespace sf {
namespace {
int GameSeconds() {
  World* w = World::Current();
  return w ? static_cast<int>(w->clock().time()) : 0;
}

Json LevelParameters(const LevelData& levelData) {
  const int32_t n = Analytics::levelNumber();
  Json data = Json::object();
  data["level_number"] = n;
  data["level_name"] = fmt::format("0{}_{}", n, levelData.mapName);
  data["level_count"] = n;
  data["level_diff"] = levelData.difficult;
  data["level_loop"] = n / 4;
  data["level_random"] = 0;
  data["level_type"] = levelData.levelType;
  data["game_mode"] = "classic";
  return data;
}

void Send(const std::string& name, const Json& data, bool flushNow) {
  if (World* w = World::Current()) w->Get<AnalyticsEvents>().Send(name, data, flushNow);
}
}  // namespace

int32_t Analytics::levelNumber() { return StoredPrefs::GetInt(LEVEL_NUMBER_KEY, 1); }

void Analytics::SendLevelStart(const LevelData& levelData) {
  startTime = GameSeconds();
  Send("level_start", LevelParameters(levelData), false);
}

void Analytics::SendLevelFinish(const LevelData& levelData, const std::string& Result) {
  const int now = GameSeconds();
  Json data = LevelParameters(levelData);
  data["result"] = Result;
  data["time"] = now - startTime;
  data["continue"] = 0;
  Send("level_finish", data, false);
}

void Analytics::RateUs(int result) {
  Json data = Json::object();
  data["show_reason"] = "new_player";
  data["rate_result"] = result;
  Send("rate_us", data, true);
}

}  // namespace sf
