#pragma once
#include "engine/scene/component.h"
#include "game/app/i_pause_handler.h"
#include "game/app/setting_stats.h"

namespace sf {

// The settings window: sound on or off and the graphics quality level, both saved.
class Settings : public Component, public IPauseHandler {
 public:
  static constexpr const char* SAVE_KEY = "SETTINGS";

  // The stored vibration choice (on when nothing is stored).
  static bool VibrationEnabled();

  SettingStats settingStats;
  void SetPause(bool isPaused) override;
};

}  // namespace sf
