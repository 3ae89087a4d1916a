#include "game/economy/tier_handler.h"

namespace sf {

void TierHandler::ChangeTankMaterial(bool isAlive) {
  if (!isAlive && standard_.empty())
    for (auto& m : meshes) standard_.push_back(m ? m->material() : nullptr);
  for (size_t i = 0; i < meshes.size(); ++i) {
    MeshRenderer* r = meshes[i].Get();
    if (!r) continue;
    if (!isAlive)
      r->SetMaterial(deadMat);
    else if (i < standard_.size() && standard_[i])
      r->SetMaterial(standard_[i]);
  }
  if (isAlive) standard_.clear();
}

}  // namespace sf
