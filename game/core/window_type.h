#pragma once
#include <cstdint>

namespace sf {

// The game scene's windows; also the index into WindowManager's window list.
enum class WindowType : int32_t {
  Game = 0,
  Upgrade = 1,
  BonusLife = 2,
  AdsAlert = 3,
  RateUs = 4,
  Settings = 5,
  GDPR = 6,
  Lose = 7,
  Win = 8,
};
inline constexpr int32_t kWindowTypeCount = 9;

const char* WindowTypeName(WindowType type);

}  // namespace sf
