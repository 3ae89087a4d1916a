#pragma once
// Internal to the physics module.
#include "engine/physics/bullet_bridge.h"

namespace sf {

// Decides which Bullet objects may pair up: layers; a trigger needs a body on one side;
// solids need a dynamic body on one side; colliders of one body never meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  static bool Allows(const ObjectTag& a, const ObjectTag& b);
};

// The collider that a Bullet object's child shape stands for (childIndex -1: the whole).
Collider* ColliderOf(const ObjectTag& tag, int childIndex);

}  // namespace sf
