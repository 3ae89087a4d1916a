#pragma once
#include <optional>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace sf {

// The part of a mesh a walker standing at one place can walk to.
class NavReach {
 public:
  // How far a place may lie from the mesh and still stand on it: sideways, and up or down.
  struct Tolerance {
    float across = 0.5f;
    float up = 2.0f;
  };

  NavReach(const NavMesh& mesh, Vec3 from, Tolerance tolerance);

  // Whether p stands on the mesh.
  bool OnMesh(Vec3 p) const { return PolygonAt(p).has_value(); }
  // Whether p stands on the mesh where the walker can get to (never when the walker's own
  // place is off the mesh).
  bool Reaches(Vec3 p) const;

 private:
  std::optional<uint32_t> PolygonAt(Vec3 p) const;  // the polygon's index in the tile

  const NavMesh& mesh_;
  Tolerance tolerance_;
  std::vector<bool> reached_;  // by polygon index
};

}  // namespace sf
