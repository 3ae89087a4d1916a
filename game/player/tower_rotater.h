#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/i_target_source.h"
#include "game/player/player_data.h"

namespace sf {

class BaseBotAI;
class TargetTracker;

// The player tank's turret: collects the enemy units inside its wide sphere in the order
// they came, turns to the nearest, puts the level's marker on it within attackRadius, and
// is the aim source of the tank's guns. Entries that were destroyed or hidden without an
// exit or a death are dropped before any question is answered.
class TowerRotater : public Component, public ITargetSource {
 public:
  // The range ring's scale per unit of triggerRadius: a ring of radius 1 so scaled lies on
  // the sphere's edge.
  static constexpr float RING_PER_TRIGGER_RADIUS = 2.5f;

  PlayerData playerData;                      // triggerRadius and towerRotationSpeed
  WeakRef<GameObject> bodyRotation;           // what the turret faces without a target
  WeakRef<GameObject> attackRadiusTransform;  // the range ring, scaled here
  float increaseRadius = 2.5f;                // the sphere's radius is triggerRadius times this
  float attackRadius = 30;                    // the marker shows only this close

  const std::vector<BaseBotAI*>& Targets();
  bool IsHasTarget() override;
  // The aim point of the nearest target by aim point (the earlier one on a tie); (0, 0, 0)
  // when there is none.
  Vec3 NearestEnemyPos() override;
  // The marker's size: 1.5 times the navigation radius of the target nearest by its own
  // position; 0 when there is none.
  float TargetRadius();
  // Also the death callback of every entry.
  void RemoveEnemyFromList(BaseBotAI& enemyAI);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  struct Entry {
    WeakRef<BaseBotAI> bot;
    SubscriptionId onDied;
  };
  void DropStale();
  void Drop(size_t index);
  // The target whose own node is nearest, or null.
  BaseBotAI* NearestUnit();
  void RotateToTarget();
  void ShowMarker();

  std::vector<BaseBotAI*> targets;
  std::vector<Entry> entries;  // parallel to targets
  WeakRef<TargetTracker> targetTracker;
};

}  // namespace sf
