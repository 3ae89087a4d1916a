#pragma once
#include "engine/scene/component.h"

namespace sf {

// The picture of a coin pickup: whatever its tumbling body does, it turns its face to the
// camera, rocking a little so that it catches the light and never shows its edge.
class CoinLook : public Component {
 public:
  static constexpr float ROCK_DEGREES = 25;
  static constexpr float ROCK_SPEED = 3;  // radians a second
  // Height of the coin's middle over its body's, so that it stands on the floor.
  float lift = 0;

  void LateUpdate() override;
};

}  // namespace sf
