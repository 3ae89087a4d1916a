/*
 * Looks up a window's name by its number, so kNames must keep the enum's order.
 */
#include "game/core/window_type.h"

namespace sf {

const char* WindowTypeName(WindowType type) {
  static constexpr const char* kNames[kWindowTypeCount] = {
      "Game", "Upgrade", "BonusLife", "AdsAlert", "RateUs", "Settings", "GDPR", "Lose", "Win"};
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < kWindowTypeCount ? kNames[i] : "Unknown";
}

}  // namespace sf
