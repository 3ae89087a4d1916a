#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/i_alive.h"
#include "game/combat/tower_data.h"

namespace sf {

class BaseBotAI;
class BoxCollider;
class Collider;
class Live;
class Rigidbody;

// An enemy building with a gunner on top. When its health runs out, or a ram hits it, it
// falls apart into loose pieces, once, and takes its gunner with it.
class Tower : public Component, public ISmashable {
 public:
  std::shared_ptr<const TowerData> towerData;
  WeakRef<BaseBotAI> bot;                 // the gunner
  std::vector<WeakRef<Rigidbody>> rbs;    // the pieces; kinematic while the tower stands
  std::vector<WeakRef<Collider>> meshes;  // the pieces' volumes; off while it stands
  // Metres per second the pieces are thrown out from the tower's axis as it falls, so that
  // a stack of stones does not stay standing.
  float scatterSpeed = 0;

  Live* GetLive() const { return live; }
  bool IsCollapsed() const { return collapsed; }
  // A ram kills it outright; a fallen tower is not handled again.
  void GetSmash() override;

  void Awake() override;

 private:
  void OnDead(IAlive& alive);
  void Collapse();

  BoxCollider* boxCollider = nullptr;
  Live* live = nullptr;
  SubscriptionId deadSubscription = 0;
  bool collapsed = false;
};

}  // namespace sf
