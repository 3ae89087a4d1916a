/*
 * Finds where a walker can get to by flooding the mesh once, in the constructor, and marking the
 * polygons reached. Later queries map a place to a polygon index and look up its mark. The mesh is
 * held by reference, so it must outlive this object.
 */
#include "engine/nav/nav_reach.h"

#include <cmath>

#include "engine/nav/detour_mesh.h"

namespace sf {

NavReach::NavReach(const NavMesh& mesh, Vec3 from, Tolerance tolerance)
    : mesh_(mesh), tolerance_(tolerance) {
  const dtMeshTile& tile = *mesh.detour().tile;
  reached_.assign(static_cast<size_t>(tile.header->polyCount), false);
  const std::optional<uint32_t> start = PolygonAt(from);
  if (!start) return;
  // Flood over the polygons' shared edges; the mesh is one tile, so every link stays in it.
  const dtPolyRef base = mesh.detour().mesh->getPolyRefBase(&tile);
  std::vector<uint32_t> open{*start};
  // Marking on push rather than on pop keeps a polygon from entering the stack twice.
  reached_[*start] = true;
  while (!open.empty()) {
    const dtPoly& poly = tile.polys[open.back()];
    open.pop_back();
    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
      // The difference is unsigned, so a ref below base wraps to a huge index and fails the bound
      // check.
      const uint32_t next = tile.links[k].ref - base;
      if (next < reached_.size() && !reached_[next]) {
        reached_[next] = true;
        open.push_back(next);
      }
    }
  }
}

bool NavReach::Reaches(Vec3 p) const {
  const std::optional<uint32_t> at = PolygonAt(p);
  return at && reached_[*at];
}

std::optional<uint32_t> NavReach::PolygonAt(Vec3 p) const {
  const NavMesh::Detour& d = mesh_.detour();
  const Vec3 extents{tolerance_.across, tolerance_.up, tolerance_.across};
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  if (dtStatusFailed(
          d.query->findNearestPoly(Ptr(p), Ptr(extents), &d.filter, &ref, Ptr(nearest))) ||
      !ref)
    return std::nullopt;
  // The search box is square; the tolerance sideways is a circle.
  if (std::hypot(nearest.x - p.x, nearest.z - p.z) > tolerance_.across) return std::nullopt;
  return ref - d.mesh->getPolyRefBase(d.tile);
}

}  // namespace sf
