#pragma once
#include <vector>

#include "engine/graphics/material.h"
#include "engine/scene/world.h"

namespace sf {

class MeshRenderer;

// Shows hits and death on a body's renderers. The base shows nothing.
class MaterialSwapper : public Component {
 public:
  MaterialRef hittedMaterial;  // set in the template
  MaterialRef deadMaterial;

  bool IsDead() const { return isDead; }
  virtual void GetHit() {}
  virtual void SetDieMaterial() {}
  // Leaves the renderers as they are.
  void SetStandardMaterial() { isDead = false; }

 protected:
  virtual Routine FlickeringMaterial();

  bool isDead = false;
};

// The swapper of a body drawn by several renderers: a hit shows the hit material on all of
// them for 0.15 s, a death leaves the dead material on them.
class RendererMatSwapper : public MaterialSwapper {
 public:
  static constexpr double FLICKER_SECONDS = 0.15;

  std::vector<WeakRef<MeshRenderer>> meshRenderers;  // set in the template

  // Restarts the flicker.
  void GetHit() override;
  void SetDieMaterial() override;

  void Awake() override;

 protected:
  Routine FlickeringMaterial() override;

 private:
  void SetMaterials(const MaterialRef* single);

  // The standard look: each renderer's own material, as the template made it (primitive
  // bodies are drawn in several colours).
  std::vector<MaterialRef> standardMaterials;
  RecordId flicker = 0;
};

class StickmanMatSwapper : public RendererMatSwapper {};
class VehicleMatSwapper : public RendererMatSwapper {};

}  // namespace sf
