#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class PlayerLive;

// The root of one tier's body: the parts the upgrade levels switch on, where enemies aim at
// it, where its health bar floats, and its health component.
class TierMeshSwapper : public Component {
 public:
  // In the order the levels switch them on; each holds at least the direction's top level.
  std::vector<WeakRef<GameObject>> hpObjects, speedObjects, damageObjects;
  WeakRef<GameObject> hitPosition;
  WeakRef<GameObject> healthBarPos;
  WeakRef<PlayerLive> playerLive;

  PlayerLive* Live() const { return playerLive.Get(); }

  // Each switches on the first `level` parts of its direction (those that exist); none is
  // switched off.
  void SetHPMesh(int level) { SwitchOn(hpObjects, level); }
  void SetSpeedMesh(int level) { SwitchOn(speedObjects, level); }
  void SetDamageMesh(int level) { SwitchOn(damageObjects, level); }

  void Start() override;

 private:
  static void SwitchOn(const std::vector<WeakRef<GameObject>>& parts, int level);
};

}  // namespace sf
