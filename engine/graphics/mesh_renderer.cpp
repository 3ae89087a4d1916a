/*
 * Maps sub-meshes to materials and keeps the renderer registered with the world's Graphics between
 * OnEnable and OnDisable.
 */
#include "engine/graphics/mesh_renderer.h"

#include <algorithm>

#include "engine/graphics/graphics.h"

namespace sf {

void MeshRenderer::SetMaterial(size_t slot, MaterialRef material) {
  // Slots skipped by the growth hold null, so MaterialFor can return null even when the list is
  // not empty.
  if (slot >= materials_.size()) materials_.resize(slot + 1);
  materials_[slot] = std::move(material);
}

const Material* MeshRenderer::MaterialFor(size_t subMesh) const {
  if (materials_.empty()) return nullptr;
  return materials_[std::min(subMesh, materials_.size() - 1)].get();
}

void MeshRenderer::OnEnable() { world().Get<Graphics>().meshRenderers().Add(*this); }
void MeshRenderer::OnDisable() { world().Get<Graphics>().meshRenderers().Remove(*this); }

}  // namespace sf
