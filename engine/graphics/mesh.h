#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sf {

struct Vertex {
  Vec3 position;
  Vec2 uv;
};

// A range of indices drawn with one material slot.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
};

// Triangles in object space; cross(b - a, c - a) of each triangle points out of the surface
// (clockwise seen from outside, in our left-handed frame). Shading is flat, so vertices may
// be shared between faces. Meshes are shared and immutable once built; an inconsistent one
// throws std::invalid_argument.
class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
       std::vector<SubMesh> subMeshes = {});

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // One entry per material slot; a mesh built without slots has one covering everything.
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Unique for the process: lets a renderer cache its GPU copy.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  uint64_t id_;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Composes a mesh from placed parts; each part lands in the material slot it names.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) : name_(std::move(name)) {}
  MeshBuilder& Add(const Mesh& part, const Mat4& placement = Mat4(1), int slot = 0);
  MeshBuilder& Add(const Mesh& part, Vec3 position, Quat rotation = kIdentity, Vec3 scale = Vec3(1),
                   int slot = 0);
  MeshRef Build() const;

 private:
  struct Part {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    int slot;
  };
  std::string name_;
  std::vector<Part> parts_;
};

}  // namespace sf
