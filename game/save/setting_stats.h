#pragma once
#include "game/save/saver.h"

namespace sf {

// The saved settings ("SETTINGS").
struct SettingStats {
  static constexpr const char* SAVE_KEY = "SETTINGS";

  // The stored vibration choice (on when nothing is stored).
  static bool VibrationEnabled() {
    const auto stored = Saver::LoadRecord<SettingStats>(SAVE_KEY);
    return !stored || stored->vibration;
  }

  bool sound = true;
  bool vibration = true;
  bool quality = true;  // true: quality level 1, false: level 0

  template <class V>
  void Fields(V& v) {
    v("sound", sound);
    v("vibration", vibration);
    v("quality", quality);
  }
};

}  // namespace sf
