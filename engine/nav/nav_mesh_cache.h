#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"

namespace sf {

struct NavMeshLoad {
  std::unique_ptr<NavMesh> mesh;  // null when the geometry cannot be built
  bool fromCache = false;
  std::string error;
};

// The baked file of a level's mesh, named by the content hash of its geometry and settings.
std::string NavMeshCacheFileName(const NavGeometry& geometry, const NavMeshSettings& settings);

// Loads the mesh baked for this geometry from folder, or builds it and bakes it there. A
// damaged baked file is logged and rebuilt over.
NavMeshLoad LoadOrBuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                               const std::filesystem::path& folder);

}  // namespace sf
