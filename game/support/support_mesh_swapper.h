#pragma once
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/scene/world.h"

namespace sf {

class MeshRenderer;
class RiflemanBarrackUpgrader;
class StatsHandler;

// Gives a rifleman barrack's soldier the body model of its barrack's level, and follows
// the barrack's later model changes; again each time the soldier comes out of its pool.
class SupportMeshSwapper : public Component {
 public:
  WeakRef<MeshRenderer> meshRenderer;  // the body
  std::vector<MeshRef> meshes;         // one per barrack model level, index = level

  RiflemanBarrackUpgrader* BarrackUpgrader() const { return barrackUpgrader.Get(); }
  void SetMesh(int32_t level);

  void Awake() override;
  void OnDisable() override;

 private:
  void Follow(RiflemanBarrackUpgrader* barrack);
  void Unfollow();

  StatsHandler* statsHandler = nullptr;
  WeakRef<RiflemanBarrackUpgrader> barrackUpgrader;
  SubscriptionId meshSubscription = 0;
};

}  // namespace sf
