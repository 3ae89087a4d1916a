#pragma once
#include "engine/nav/nav_geometry.h"

namespace sf::testing {

// A 40 x 40 m floor centred on the origin with a wall across its middle, from x = -8 to 8
// along z = 0, and a 6 x 6 m island 60 m away that no path reaches.
inline NavGeometry WallLevel() {
  NavGeometry g;
  g.AddQuad({0, 0, 0}, {40, 40});
  g.AddBox({0, 1, 0}, {8, 1, 0.5f});
  g.AddQuad({60, 0, 0}, {6, 6});
  return g;
}

inline bool InsideWall(Vec3 p) { return p.x > -8 && p.x < 8 && p.z > -0.5f && p.z < 0.5f; }

}  // namespace sf::testing
