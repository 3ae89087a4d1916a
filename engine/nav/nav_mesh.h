#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace sf {

// The walkable surface of one level, and the queries on it. Built from level geometry or
// loaded from baked bytes; immutable afterwards.
class NavMesh {
 public:
  // Null, with the reason in *error, when the geometry is bad or gives no walkable area.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry,
                                        const NavMeshSettings& settings, std::string* error);
  // A mesh of one Detour tile as the builder makes it; null, with the reason, when the tile
  // is inconsistent.
  static std::unique_ptr<NavMesh> FromTile(std::span<const uint8_t> tile,
                                           const NavMeshSettings& settings, std::string* error);
  // Loads what bytes() gave; null, with the reason in *error, for damaged data.
  static std::unique_ptr<NavMesh> FromBytes(std::span<const uint8_t> bytes, std::string* error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh as a self-contained blob (settings and tile data) for baking.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const;

  // The point of the mesh nearest to p within maxDistance along each axis, if any.
  std::optional<Vec3> NearestPoint(Vec3 p, float maxDistance = 5) const;
  // The corners of the shortest way on the mesh from the mesh point nearest `from` toward
  // the one nearest `to` (each within maxDistance), the last one where it ends; empty when
  // either is off the mesh. An unreachable `to` gives the way to the nearest point reached.
  std::vector<Vec3> Route(Vec3 from, Vec3 to, float maxDistance = 5) const;

  // Detour's objects, for the crowd (which includes the Detour headers).
  struct Detour;
  Detour& detour() const { return *detour_; }

 private:
  NavMesh(std::vector<uint8_t> bytes, NavMeshSettings settings);
  bool Init(std::string* error);

  std::vector<uint8_t> bytes_;
  NavMeshSettings settings_;
  std::unique_ptr<Detour> detour_;
};

}  // namespace sf
