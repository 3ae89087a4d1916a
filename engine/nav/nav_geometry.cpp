/*
 * Gathers level shapes into one triangle list plus a list of solid boxes, checks them, and hashes
 * them together with the build settings. A box goes into both lists, because its faces are
 * rasterised as surfaces while its volume is later cut out. Validate must pass before anything
 * follows the indices, since the adders check nothing they are given.
 */
#include "engine/nav/nav_geometry.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace sf {

void NavGeometry::AddQuad(Vec3 centre, Vec2 size) {
  const auto base = static_cast<uint32_t>(vertices.size());
  const Vec3 h{size.x * 0.5f, 0, size.y * 0.5f};
  vertices.push_back(centre + Vec3(-h.x, 0, -h.z));
  vertices.push_back(centre + Vec3(h.x, 0, -h.z));
  vertices.push_back(centre + Vec3(h.x, 0, h.z));
  vertices.push_back(centre + Vec3(-h.x, 0, h.z));
  // Both triangles are wound so that the cross product of their edges points up: for a 2 by 2 quad
  // the first has edges (2, 0, 2) and (2, 0, 0), whose cross product is (0, 4, 0).
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void NavGeometry::AddBox(Vec3 centre, Vec3 halfExtents, float yawDeg) {
  const auto base = static_cast<uint32_t>(vertices.size());
  const Quat rot = AngleAxis(yawDeg, kUp);
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i pick the signs of x, y and z, so corner 5 (binary 101) is +x, -y,
    // +z. The face table below relies on this numbering: its top face lists 2, 3, 7 and 6, the
    // corners with the y bit set.
    const Vec3 corner{(i & 1) ? halfExtents.x : -halfExtents.x,
                      (i & 2) ? halfExtents.y : -halfExtents.y,
                      (i & 4) ? halfExtents.z : -halfExtents.z};
    vertices.push_back(centre + rot * corner);
  }
  static constexpr uint32_t kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces)
    indices.insert(indices.end(),
                   {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  obstacles.push_back({centre, halfExtents, yawDeg});
}

std::string NavGeometry::Validate() const {
  if (indices.empty()) return "no walkable triangles";
  if (indices.size() % 3 != 0)
    return fmt::format("{} indices is not a whole number of triangles", indices.size());
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      return fmt::format("index {} at {} is past the {} vertices", indices[i], i, vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return fmt::format("vertex {} is not finite", i);
  }
  for (size_t i = 0; i < obstacles.size(); ++i) {
    const NavObstacle& o = obstacles[i];
    // Negating the whole test makes a NaN extent fail along with zero and negative ones.
    if (!(o.halfExtents.x > 0 && o.halfExtents.y > 0 && o.halfExtents.z > 0) ||
        !std::isfinite(o.centre.x) || !std::isfinite(o.centre.y) || !std::isfinite(o.centre.z) ||
        !std::isfinite(o.yawDeg))
      return fmt::format("obstacle {} has no volume or is not finite", i);
  }
  return {};
}

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ULL;
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  }
  template <class T>
  void Add(const std::vector<T>& v) {
    // The length goes in first, even for an empty list, so moving bytes from the end of one list
    // to the start of the next changes what is hashed.
    const uint64_t n = v.size();
    Add(&n, sizeof n);
    if (n) Add(v.data(), n * sizeof(T));
  }
};
}  // namespace

uint64_t ContentHash(const NavGeometry& geometry, const NavMeshSettings& settings) {
  Fnv f;
  f.Add(geometry.vertices);
  f.Add(geometry.indices);
  f.Add(geometry.obstacles);
  // Hashing raw bytes works because the settings are six floats without padding; padding bytes
  // could differ between equal settings and give them different keys.
  f.Add(&settings, sizeof settings);
  return f.h;
}

}  // namespace sf
