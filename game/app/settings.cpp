/*
 * Reads the vibration choice from the saved record, not settingStats, and ignores pauses.
 */
#include "game/app/settings.h"

#include "game/save/saver.h"

namespace sf {

bool Settings::VibrationEnabled() {
  const auto stored = Saver::LoadRecord<SettingStats>(SAVE_KEY);
  return !stored || stored->vibration;
}

void Settings::SetPause(bool /*isPaused*/) {}

}  // namespace sf
