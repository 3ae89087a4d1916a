/*
 * Swaps the materials of a body's renderers for a hit or a death, with Update ending the hit look
 * and then disabling the component.
 */
#include "game/combat/material_swapper.h"

#include "engine/core/clock.h"
#include "engine/graphics/mesh_renderer.h"

namespace sf {

void RendererMatSwapper::Awake() {
  standardMaterials.clear();
  for (const auto& ref : meshRenderers) {
    const MeshRenderer* r = ref.Get();
    // A missing renderer still gets an entry, because SetMaterials pairs the two lists by index.
    standardMaterials.push_back(r ? r->material() : nullptr);
  }
  SetEnabled(false);
}

void RendererMatSwapper::GetHit() {
  if (isDead) return;
  SetMaterials(&hittedMaterial);
  hitAt = time().time();
  SetEnabled(true);
}

void RendererMatSwapper::Update() {
  if (!isDead && time().time() - hitAt < FLICKER_SECONDS) return;
  // Skipped for the dead, so a death during a flicker keeps the dead material.
  if (!isDead) SetMaterials(nullptr);
  SetEnabled(false);
}

void RendererMatSwapper::SetDieMaterial() {
  isDead = true;
  SetMaterials(&deadMaterial);
}

void RendererMatSwapper::SetMaterials(const MaterialRef* single) {
  for (size_t i = 0; i < meshRenderers.size(); ++i)
    if (MeshRenderer* r = meshRenderers[i].Get())
      r->SetMaterial(single ? *single : standardMaterials[i]);
}

}  // namespace sf
