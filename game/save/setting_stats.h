#pragma once

namespace sf {

// The saved settings ("SETTINGS").
struct SettingStats {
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
