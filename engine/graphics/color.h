#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace sf {

// sRGB colour with straight alpha, each channel in [0, 1].
using Color = Vec4;

// "#RRGGBB" or "#RRGGBBAA"; logs an error and returns magenta (easy to spot) otherwise.
Color ColorFromHex(std::string_view hex);

}  // namespace sf
