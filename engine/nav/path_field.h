#pragma once
#include <cstdint>
#include <vector>

#include "engine/nav/detour_mesh.h"

namespace sf {

// Shortest ways from the polygons of one mesh to one goal, shared by every agent heading
// there. Searched outward from the goal (Dijkstra over polygon edges), only as far as
// the agents that asked need, and resumed when another asks from farther away.
class PathField {
 public:
  PathField(const NavMesh::Detour& mesh, dtPolyRef goalRef, Vec3 goal);
  // Starts over toward another goal, keeping the buffers.
  void Restart(dtPolyRef goalRef, Vec3 goal);

  // Settles ref; false when no way leads from it to the goal.
  bool Reach(dtPolyRef ref);
  // For a settled polygon: metres from it to the goal, starting at Exit(ref).
  float Cost(dtPolyRef ref) const { return cost_[Index(ref)]; }
  // Where the way leaves ref toward the goal (the goal itself in the goal polygon).
  Vec3 Exit(dtPolyRef ref) const { return exit_[Index(ref)]; }
  // The polygons from a settled ref to the goal, at most max of them; their count.
  int Corridor(dtPolyRef ref, dtPolyRef* out, int max) const;

 private:
  uint32_t Index(dtPolyRef ref) const { return ref - base_; }
  void Step();

  const NavMesh::Detour& mesh_;
  dtPolyRef base_;
  std::vector<float> cost_;
  std::vector<uint32_t> next_;
  std::vector<Vec3> exit_;
  std::vector<uint8_t> closed_;
  std::vector<std::pair<float, uint32_t>> open_;  // min-heap with stale entries
};

}  // namespace sf
