/*
 * Uploads each mesh to the GPU the first time it is asked for and hands back the same buffers
 * after that, found by mesh id. The cache doesn't keep meshes alive: DropUnused frees the buffers
 * of those that are gone. Both it and the destructor delete GL objects, so the context must be
 * current.
 */
#include "client/gpu_mesh_cache.h"

#include "client/shader_sources.h"

namespace sf {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, e] : entries_) Free(e.gpu);
}

void GpuMeshCache::Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertices);
  glDeleteBuffers(1, &m.indices);
}

const GpuMesh& GpuMeshCache::Get(const MeshRef& mesh) {
  auto it = entries_.find(mesh->id());
  if (it != entries_.end()) return it->second.gpu;
  GpuMesh m;
  m.subMeshes = mesh->subMeshes();
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(shaders::kUv);
  glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The model matrix takes four attribute slots, one per column, and the divisor of 1 advances
  // them per instance. Their pointers aren't set here, so the drawing code must supply them.
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(static_cast<GLuint>(shaders::kModel + c));
    glVertexAttribDivisor(static_cast<GLuint>(shaders::kModel + c), 1);
  }
  glGenBuffers(1, &m.indices);
  // The vertex array records this binding, so it must be made before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return entries_.emplace(mesh->id(), Entry{mesh, m}).first->second.gpu;
}

void GpuMeshCache::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      // Continuing from the iterator erase returns is needed, as the erased one is no longer
      // valid.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sf
