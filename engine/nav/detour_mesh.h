#pragma once
// Inside the nav module only: game code never sees Detour.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"

namespace sf {

struct NavMesh::Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  const dtMeshTile* tile = nullptr;  // the mesh is one tile
  float heightBias = 0;              // how far the mesh floats above the ground it was built on

  Vec3 Ground(Vec3 onMesh) const { return {onMesh.x, onMesh.y - heightBias, onMesh.z}; }

  ~Detour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

inline const float* Ptr(const Vec3& v) { return &v.x; }
inline float* Ptr(Vec3& v) { return &v.x; }

}  // namespace sf
