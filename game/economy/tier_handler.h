#pragma once
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/player/i_body_look.h"

namespace sf {

// The vehicle's body look: the renderers that take the destroyed look and give it back.
class TierHandler : public Singleton<TierHandler>, public IBodyLook {
 public:
  // false: every listed renderer gets deadMat; true: each gets back its own material.
  void ChangeTankMaterial(bool isAlive) override;

  std::vector<WeakRef<MeshRenderer>> meshes;
  MaterialRef deadMat;

 private:
  std::vector<MaterialRef> standard_;  // each renderer's material before the dead look
};

}  // namespace sf
