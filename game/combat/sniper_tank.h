#pragma once
#include "engine/core/object.h"
#include "game/combat/vehicle_unit.h"

namespace sf {

class LineRenderer;
class ShootPoint;

// A vehicle that aims a visible laser at its nearest target for aimTime, holds still for
// freezeTime, fires one shot at the point it last aimed at and reloads for cooldownTime.
class SniperTank : public VehicleUnit {
 public:
  WeakRef<LineRenderer> lineRenderer;  // the laser, two points in world space
  WeakRef<ShootPoint> shootPoint;      // where the laser starts

  // One shot at the frozen point; no detector check and no sound.
  void Shoot() override;
  Vec3 TargetPos() const { return targetPos; }
  bool IsLaserShown() const;

 protected:
  void Idle() override;
  void Cooldown() override;
  void Die() override;

 private:
  Routine Aim();
  Routine Reload();
  void CheckToStopAimRoutine();
  void SetLaser(bool shown);

  RecordId aimCoroutine = 0;
  Vec3 targetPos{0};  // the last aimed point
};

}  // namespace sf
