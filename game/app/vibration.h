#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

enum class HapticTypes : int32_t { Success = 0, Failure = 1, LightImpact = 2 };

// Haptic patterns, honouring the stored vibration setting.
class Vibration {
 public:
  static void MadeVibration(HapticTypes hapticType);
};

// The haptics the game played, in order (a desktop has no motor; the client may rumble).
class HapticsOutput : public Subsystem {
 public:
  explicit HapticsOutput(World&) {}
  std::vector<HapticTypes> played;
};

}  // namespace sf
