#pragma once
#include "engine/scene/component.h"

namespace sf {

// The picture of a coin pickup: whatever its tumbling body does, it turns its face to the
// camera, rocking a little so that it catches the light and never shows its edge.
class CoinLook : public Component {
 public:
  static constexpr float ROCK_DEGREES = 25;
  static constexpr float ROCK_SPEED = 3;  // radians a second
  // Keeps the coin `lift` over its parent body's middle, so that it stands on the floor
  // however the body turns; off where something else moves the coin.
  bool standOnBody = false;
  float lift = 0;

  void LateUpdate() override;
};

}  // namespace sf
