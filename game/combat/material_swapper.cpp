#include "game/combat/material_swapper.h"

#include "engine/graphics/mesh_renderer.h"

namespace sf {

Routine MaterialSwapper::FlickeringMaterial() { co_await NextFrame(); }

void RendererMatSwapper::Awake() {
  standardMaterials.clear();
  for (const auto& ref : meshRenderers) {
    const MeshRenderer* r = ref.Get();
    standardMaterials.push_back(r ? r->material() : nullptr);
  }
}

void RendererMatSwapper::GetHit() {
  if (flicker != 0) StopRoutine(flicker);
  flicker = isActiveAndEnabled() ? StartRoutine(FlickeringMaterial()) : 0;
}

void RendererMatSwapper::SetDieMaterial() {
  isDead = true;
  SetMaterials(&deadMaterial);
}

Routine RendererMatSwapper::FlickeringMaterial() {
  if (isDead) co_return;
  SetMaterials(&hittedMaterial);
  co_await Seconds(FLICKER_SECONDS);
  if (isDead) co_return;
  SetMaterials(nullptr);
  co_await Seconds(FLICKER_SECONDS);
}

void RendererMatSwapper::SetMaterials(const MaterialRef* single) {
  for (size_t i = 0; i < meshRenderers.size(); ++i)
    if (MeshRenderer* r = meshRenderers[i].Get())
      r->SetMaterial(single ? *single : standardMaterials[i]);
}

}  // namespace sf
