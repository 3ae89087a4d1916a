/*
 * Keeps baked navigation meshes on disk under a name made from a hash of their inputs, so that
 * changed geometry or settings look for another file instead of loading an outdated one. A load
 * tries that file first and falls back to a build. Only a failed build leaves the mesh null;
 * trouble with the file itself is just logged.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace sf {

std::string NavMeshCacheFileName(const NavGeometry& geometry, const NavMeshSettings& settings) {
  return fmt::format("navmesh-{:016x}.bin", ContentHash(geometry, settings));
}

NavMeshLoad LoadOrBuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                               const std::filesystem::path& folder) {
  NavMeshLoad out;
  const std::filesystem::path path = folder / NavMeshCacheFileName(geometry, settings);
  if (const ReadResult r = ReadTextFile(path); r.ok) {
    const auto* data = reinterpret_cast<const uint8_t*>(r.text.data());
    std::string why;
    if ((out.mesh = NavMesh::FromBytes({data, r.text.size()}, &why))) {
      out.fromCache = true;
      return out;
    }
    Log::Warning("Navigation mesh {} is unusable ({}); rebuilding it", path.string(), why);
  } else if (!r.missing) {
    Log::Warning("Navigation mesh {} unreadable ({}); rebuilding it", path.string(), r.error);
  }

  if (!(out.mesh = NavMesh::Build(geometry, settings, &out.error))) return out;
  // The error code form keeps a failure here from throwing; the mesh is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto& bytes = out.mesh->bytes();
  std::string why;
  if (!WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()), &why))
    Log::Warning("Navigation mesh {} not baked: {}", path.string(), why);
  return out;
}

}  // namespace sf
