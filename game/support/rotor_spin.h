#pragma once
#include "engine/scene/world.h"

namespace sf {

// Turns its object about its own up axis: a rotor.
class RotorSpin : public Component {
 public:
  float degreesPerSecond = 900;

  void Update() override;
};

}  // namespace sf
