#pragma once
#include "engine/graphics/color.h"

namespace sf {

// Scene-wide look: the ambient fill under the sun, the sky behind everything and the fog
// that fades the far field into it (distances in metres from the camera).
struct RenderSettings {
  Color ambientColor{0.56f, 0.62f, 0.72f, 1};
  Color skyColor{0.74f, 0.85f, 0.95f, 1};
  bool fog = true;
  float fogStart = 40;
  float fogEnd = 140;
};

}  // namespace sf
