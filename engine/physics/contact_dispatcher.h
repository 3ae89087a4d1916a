#pragma once
// Internal to the physics module.
#include <optional>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collision_layers.h"

namespace sf {

// Bullet's narrow phase, which also reports the overlaps of trigger pairs to the tracker as
// it meets them. Trigger pairs of spheres and capsules are a distance test. Other trigger
// pairs are tested afresh each step (persistent points would outlive the overlap), except
// when both objects sleep: then nothing moved and last step's points still hold, so resting
// objects cost no work.
class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration& config, const CollisionLayers& layers,
                    TriggerTracker& tracker);
  // Pairs whose contact was tested since the last reset (pairs of sleeping objects are not).
  size_t pairTests() const { return pairTests_; }
  void ResetPairTests() { pairTests_ = 0; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  // Hands the penetrating points of the pair's manifolds (in manifolds_) to the tracker.
  void ReportOverlaps();
  void Report(Collider* c0, Collider* c1);

  const CollisionLayers& layers_;
  TriggerTracker& tracker_;
  btManifoldArray manifolds_;  // scratch
  size_t pairTests_ = 0;
};

}  // namespace sf
