#pragma once
#include "game/combat/vehicle_unit.h"

namespace sf {

// Rocket artillery: its attack animation locks a target area, fires scattered rockets into
// it and then reloads for cooldownTime.
class MLRS : public VehicleUnit {
 public:
  WeakRef<GameObject> attackCanvas;  // the target-zone marker; detached when shown
  WeakRef<GameObject> attackArea;    // the marker's disc, 10 m across at scale 1

  // Locks the nearest target, or starts the reload when there is none or one is locked.
  void GetEnemyPosition();
  // Every rocket to a scattered point round the locked one.
  void Shoot() override;
  bool IsHasTarget() const { return isHasTarget; }
  Vec3 LastEnemyPosition() const { return lastEnemyPosition; }

  void Members(MemberTable& t) override;

 protected:
  void Cooldown() override;

 private:
  Routine Reload();

  Vec3 lastEnemyPosition{0};
  bool isHasTarget = false;
};

}  // namespace sf
