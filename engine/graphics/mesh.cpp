/*
 * Turns raw triangle data into checked, immutable meshes and joins placed copies of meshes into
 * new ones. Add copies a part's vertices and indices and moves them into place at once, so the
 * source mesh is not needed afterwards. Build groups the copies by slot, shifts their indices into
 * one shared vertex list and passes the result through the same constructor checks as other
 * meshes. It leaves the parts in place, so a second call yields a separate mesh with its own id.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/log.h"

namespace sf {
namespace {
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      subMeshes_(std::move(subMeshes)),
      id_(nextMeshId++) {
  // The checks read the members because the parameters have already been moved from.
  if (indices_.size() % 3 != 0)
    throw std::invalid_argument("mesh \"" + name_ + "\": index count is not a multiple of 3");
  for (uint32_t i : indices_)
    if (i >= vertices_.size())
      throw std::invalid_argument("mesh \"" + name_ + "\": index out of range");
  // The sum is widened to size_t so that a large firstIndex plus indexCount cannot wrap around in
  // 32 bits and pass.
  for (const SubMesh& s : subMeshes_)
    if (static_cast<size_t>(s.firstIndex) + s.indexCount > indices_.size())
      throw std::invalid_argument("mesh \"" + name_ + "\": sub-mesh out of range");
  if (subMeshes_.empty()) subMeshes_.push_back({0, static_cast<uint32_t>(indices_.size())});
  // Starting from the first vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it. Without vertices the bounds stay zero.
  if (!vertices_.empty()) {
    bounds_ = {vertices_[0].position, vertices_[0].position};
    for (const Vertex& v : vertices_) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
  }
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Mat4& placement, int slot) {
  if (slot < 0) {
    Log::Error("mesh \"{}\": part \"{}\" has negative slot {}; using slot 0", name_, part.name(),
               slot);
    slot = 0;
  }
  Part p{part.vertices(), part.indices(), slot};
  for (Vertex& v : p.vertices) v.position = Vec3(placement * Vec4(v.position, 1));
  // A mirroring placement turns the winding inside out; flip it back.
  if (glm::determinant(Mat3(placement)) < 0)
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
      std::swap(p.indices[i + 1], p.indices[i + 2]);
  parts_.push_back(std::move(p));
  return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, Vec3 position, Quat rotation, Vec3 scale,
                              int slot) {
  const Mat4 m =
      glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  return Add(part, m, slot);
}

MeshRef MeshBuilder::Build() const {
  int slots = 1;
  for (const Part& p : parts_) slots = std::max(slots, p.slot + 1);
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  // Each slot up to the highest gets an entry, even an empty one, so that sub-mesh index and slot
  // number agree: parts in slots 0 and 2 give three entries, the middle one with a count of 0.
  for (int slot = 0; slot < slots; ++slot) {
    SubMesh sub{static_cast<uint32_t>(indices.size()), 0};
    for (const Part& p : parts_) {
      if (p.slot != slot) continue;
      const auto base = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
      // A part's indices count from its own first vertex: after a part of 24 vertices, index 3 of
      // the next becomes 27.
      for (uint32_t i : p.indices) indices.push_back(base + i);
    }
    sub.indexCount = static_cast<uint32_t>(indices.size()) - sub.firstIndex;
    subMeshes.push_back(sub);
  }
  return std::make_shared<const Mesh>(name_, std::move(vertices), std::move(indices),
                                      std::move(subMeshes));
}

}  // namespace sf
