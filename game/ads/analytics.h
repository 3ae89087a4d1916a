#pragma once
#include <string>

#include "game/core/level_data.h"
#include "game/core/world_state.h"

namespace sf {

// The game's own analytics events: level start and finish, the rating answer.
class Analytics {
 public:
  // The level runs won so far, plus one: it keeps growing when the levels loop.
  static constexpr const char* LEVEL_COUNT_KEY = "CompletedLevels";

  static int32_t levelNumber();
  static void SendLevelStart(const LevelData& levelData);
  static void SendLevelFinish(const LevelData& levelData, const std::string& Result);
  static void RateUs(int result);

 private:
  // Whole game seconds at the last level start.
  static int& startTime() { return WorldState<int, Analytics>(); }
};

}  // namespace sf
