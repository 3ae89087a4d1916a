#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sf {

// How the mesh is cut for the agents that walk it (metres and degrees).
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;  // highest step an agent walks up
  float maxSlope = 45.0f;   // steepest walkable surface
  float cellSize = 0.3f;    // voxel width; smaller is finer and slower
  float cellHeight = 0.2f;
};

// A solid box standing on the level (a wall, a building): the floor under and around it
// is cut away, and so is its top.
struct NavObstacle {
  Vec3 centre{0};
  Vec3 halfExtents{0.5f};
  float yawDeg = 0;
};

// The static level geometry a mesh is built from: walkable surfaces as triangles, plus
// solid obstacle volumes.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle, wound either way
  std::vector<NavObstacle> obstacles;

  // A flat rectangle of size x size centred on centre.
  void AddQuad(Vec3 centre, Vec2 size);
  // A box's surfaces (so its top is geometry too) and its solid volume.
  void AddBox(Vec3 centre, Vec3 halfExtents, float yawDeg = 0);

  // Empty when the geometry can be built; otherwise what is wrong with it.
  std::string Validate() const;
};

// Identifies a geometry and settings pair: equal inputs give equal keys on every run.
uint64_t ContentHash(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace sf
