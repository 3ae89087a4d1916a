#pragma once
#include "engine/scene/world.h"

namespace sf {

// The game's master volume and graphics quality level, as the settings set them.
class SoundOutput : public Subsystem {
 public:
  explicit SoundOutput(World&) {}
  float masterVolume = 1;
  int qualityLevel = 1;
};

}  // namespace sf
