#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace sf {

// Runs Recast over the geometry; the Detour tile data, or empty with the reason in *error.
std::vector<uint8_t> BuildTileData(const NavGeometry& geometry, const NavMeshSettings& settings,
                                   std::string* error);

}  // namespace sf
