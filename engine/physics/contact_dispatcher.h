#pragma once
// Internal to the physics module.
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collision_layers.h"

namespace sf {

// Bullet's narrow phase, which also reports the overlaps of trigger pairs to the tracker as
// it meets them. A trigger pair is tested afresh each step (persistent points would outlive
// the overlap), except when both objects sleep: then nothing moved and last step's points
// still hold, so resting objects cost no work.
class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration& config, const CollisionLayers& layers,
                    TriggerTracker& tracker);

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  void ReportOverlaps(btCollisionAlgorithm& algorithm);

  const CollisionLayers& layers_;
  TriggerTracker& tracker_;
  btManifoldArray manifolds_;  // scratch
};

}  // namespace sf
