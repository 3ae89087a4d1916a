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
  bool isDead = false;
};

// The swapper of a body drawn by several renderers: a hit shows the hit material on all of
// them for 0.15 s (a new hit starts the time again), a death leaves the dead material on
// them and a hit on the dead shows nothing. The component is enabled only while a flicker
// shows, so that a body at rest costs nothing a frame and a hit allocates nothing.
class RendererMatSwapper : public MaterialSwapper {
 public:
  static constexpr double FLICKER_SECONDS = 0.15;

  std::vector<WeakRef<MeshRenderer>> meshRenderers;  // set in the template

  void GetHit() override;
  void SetDieMaterial() override;

  void Awake() override;
  void Update() override;

 private:
  void SetMaterials(const MaterialRef* single);

  // The standard look: each renderer's own material, as the template made it (primitive
  // bodies are drawn in several colours).
  std::vector<MaterialRef> standardMaterials;
  double hitAt = 0;  // game time of the last hit
};

class StickmanMatSwapper : public RendererMatSwapper {};
class VehicleMatSwapper : public RendererMatSwapper {};

}  // namespace sf
