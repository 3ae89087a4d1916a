#pragma once
#include <vector>

#include "game/economy/barrack_upgrader.h"

namespace sf {

// A rifleman barrack: its first two upgrades also change the building model and the
// soldiers' model.
class RiflemanBarrackUpgrader : public BarrackUpgrader {
 public:
  static constexpr int32_t LAST_MODEL = 2;

  std::vector<WeakRef<GameObject>> barracks;  // the building models, index = barrackLevel

  int32_t MeshLevel() const { return barrackStats.meshLevel; }

  void Upgrade() override;
  void Load() override;

 private:
  void ShowBuilding();
};

}  // namespace sf
