#pragma once
#include "engine/scene/world.h"

namespace sf {

// The one marker of the level on the enemy the player's turret aims at.
class TargetTracker : public Singleton<TargetTracker> {
 public:
  WeakRef<GameObject> tracker;  // the drawn marker, scaled to the target's size

  // Shows the marker at targetPos, `radius` across in every axis.
  void SetTarget(Vec3 targetPos, float radius);
  void DisableTargetTracker();
  Vec3 TargetPos() const { return targetPos; }

 private:
  Vec3 targetPos{0};
};

}  // namespace sf
