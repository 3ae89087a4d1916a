#pragma once
#include "game/combat/base_bot_ai.h"

namespace sf {

class BoxCollider;
class Rigidbody;
class VehicleCrushController;
class VehicleMatSwapper;
class WeaponManager;

// A vehicle: flickers when hit, fires through its weapon rack, and stays on the field as a
// burning wreck when killed.
class VehicleUnit : public BaseRangeAI {
 public:
  // Through the rack, at the detector's nearest target; nothing without one.
  void Shoot() override;
  void OnHealthChanged(int health) override;

  void Awake() override;
  void OnEnable() override;
  void Members(MemberTable& t) override;

 protected:
  void Die() override;

  Rigidbody* rb = nullptr;
  BoxCollider* boxCollider = nullptr;
  WeaponManager* weaponManager = nullptr;
  VehicleMatSwapper* matSwapper = nullptr;
  VehicleCrushController* crushController = nullptr;
};

}  // namespace sf
