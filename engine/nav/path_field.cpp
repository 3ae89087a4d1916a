/*
 * Grows a tree of cheapest ways backwards from the goal and keeps the heap between calls, so that
 * a query continues where the last one stopped. Reach must succeed for a polygon before Cost, Exit
 * or Corridor is used on it, since an unsettled one may still hold infinity or a way that a later
 * step improves. Distances run between edge midpoints, so costs are approximate.
 */
#include "engine/nav/path_field.h"

#include <algorithm>
#include <limits>

namespace sf {
namespace {
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// The standard heap functions keep the largest element on top; the reversed comparison puts the
// cheapest there.
bool Later(const std::pair<float, uint32_t>& a, const std::pair<float, uint32_t>& b) {
  return a.first > b.first;
}
}  // namespace

PathField::PathField(const NavMesh::Detour& mesh, dtPolyRef goalRef, Vec3 goal)
    : mesh_(mesh), base_(mesh.mesh->getPolyRefBase(mesh.tile)) {
  Restart(goalRef, goal);
}

void PathField::Restart(dtPolyRef goalRef, Vec3 goal) {
  const auto n = static_cast<size_t>(mesh_.tile->header->polyCount);
  cost_.assign(n, std::numeric_limits<float>::infinity());
  next_.assign(n, kNone);
  exit_.assign(n, Vec3(0));
  closed_.assign(n, 0);
  open_.clear();
  const uint32_t g = Index(goalRef);
  cost_[g] = 0;
  exit_[g] = goal;
  open_.push_back({0.0f, g});
}

void PathField::Step() {
  std::pop_heap(open_.begin(), open_.end(), Later);
  const uint32_t u = open_.back().second;
  open_.pop_back();
  // A polygon is pushed again when its cost drops; the dearer copies surface later and end here.
  if (closed_[u]) return;
  closed_[u] = 1;
  const dtMeshTile* tile = mesh_.tile;
  const dtPoly& poly = tile->polys[u];
  for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
    const dtLink& link = tile->links[k];
    const uint32_t v = Index(link.ref);
    const unsigned short flags = tile->polys[v].flags;
    if (closed_[v] || !(flags & mesh_.filter.getIncludeFlags()) ||
        (flags & mesh_.filter.getExcludeFlags()))
      continue;
    const float* a = &tile->verts[poly.verts[link.edge] * 3];
    const float* b = &tile->verts[poly.verts[(link.edge + 1) % poly.vertCount] * 3];
    const Vec3 portal = (Vec3(a[0], a[1], a[2]) + Vec3(b[0], b[1], b[2])) * 0.5f;
    const float c = cost_[u] + Distance(exit_[u], portal);
    if (c < cost_[v]) {
      cost_[v] = c;
      next_[v] = u;
      exit_[v] = portal;
      open_.push_back({c, v});
      std::push_heap(open_.begin(), open_.end(), Later);
    }
  }
}

bool PathField::Reach(dtPolyRef ref) {
  const uint32_t i = Index(ref);
  if (i >= closed_.size()) return false;
  while (!closed_[i] && !open_.empty()) Step();
  return closed_[i] != 0;
}

int PathField::Corridor(dtPolyRef ref, dtPolyRef* out, int max) const {
  int n = 0;
  // When max cuts the walk short, the polygons kept are those at the ref end.
  for (uint32_t i = Index(ref); i != kNone && n < max; i = next_[i]) out[n++] = base_ + i;
  return n;
}

}  // namespace sf
