#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/gl.h"
#include "engine/graphics/mesh.h"

namespace sf {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  std::vector<SubMesh> subMeshes;
};

// GPU copies of the meshes in use, dropped once the mesh itself is gone.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const GpuMesh& Get(const MeshRef& mesh);
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static void Free(GpuMesh& m);
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace sf
