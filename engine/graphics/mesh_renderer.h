#pragma once
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"

namespace sf {

// Draws a shared mesh at its object's pose. Sub-mesh i uses material slot i (the last slot
// when there are fewer); mesh and materials can be swapped at any time.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef mesh, MaterialRef material)
      : mesh_(std::move(mesh)), materials_{std::move(material)} {}

  const MeshRef& mesh() const { return mesh_; }
  void SetMesh(MeshRef mesh) { mesh_ = std::move(mesh); }
  const std::vector<MaterialRef>& materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }
  // Slot 0, null when there is none.
  MaterialRef material() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetMaterial(MaterialRef material) { SetMaterial(0, std::move(material)); }
  // Grows the slot list as needed.
  void SetMaterial(size_t slot, MaterialRef material);
  // The material drawn for a sub-mesh, null when the renderer has none.
  const Material* MaterialFor(size_t subMesh) const;

  bool visible() const { return activeSlot_ >= 0 && mesh_ != nullptr; }
  bool castShadows = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  MeshRef mesh_;
  std::vector<MaterialRef> materials_;
  int activeSlot_ = -1;
};

}  // namespace sf
