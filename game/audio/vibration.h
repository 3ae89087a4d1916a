#pragma once
#include "engine/services/haptics.h"

namespace sf {

// Haptic patterns, honouring the stored vibration setting.
class Vibration {
 public:
  static void MadeVibration(HapticType hapticType);
};

}  // namespace sf
