#pragma once
#include <string_view>

namespace sf {

// The looks a level's ground may take, by the name its file gives in "look": the colours of
// the battlefield, of the ground beyond its edge, and of its obstacles.
struct GroundLook {
  const char* name;
  const char* ground;
  const char* beyond;
  const char* obstacle;
};

inline constexpr GroundLook GROUND_LOOKS[] = {
    {"sand", "#D8C391", "#C4AE7C", "#3A3F46"},   {"dunes", "#E4CF9C", "#CDB684", "#8A7452"},
    {"grass", "#8DBE5A", "#7AA84C", "#5B5048"},  {"forest", "#6F9A4A", "#5E853E", "#3E5A2C"},
    {"steppe", "#BDB673", "#A89F62", "#4A463E"}, {"canyon", "#D09A6A", "#B8845A", "#7A4A35"},
    {"snow", "#E6EAEE", "#CCD3DA", "#56606B"},   {"ash", "#9C958C", "#857F77", "#2E2A28"},
};

// The look of that name, or none.
inline const GroundLook* FindGroundLook(std::string_view name) {
  for (const GroundLook& look : GROUND_LOOKS)
    if (name == look.name) return &look;
  return nullptr;
}

}  // namespace sf
