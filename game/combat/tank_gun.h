#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"
#include "game/combat/tank_weapon_data.h"

namespace sf {

class GameAudioHandler;
class ITargetSource;
class ObjectPools;
class Projectile;

// A gun of the player's tank: fires at its turret's nearest target from one muzzle at a time.
class TankGun : public Component {
 public:
  std::shared_ptr<const TankWeaponData> weaponData;
  std::vector<WeakRef<GameObject>> shootPoint;  // the muzzles
  SoundSO shootSound;                           // the data's shot sound
  GameAudioHandler* audioHandler = nullptr;
  Event<TankGun&> OnGunActivated;

  const std::vector<WeakRef<GameObject>>& ShootPoints() const { return shootPoint; }
  const TankWeaponData* WeaponData() const { return weaponData.get(); }
  // One shot from muzzle `index`; nothing without a target, a muzzle or a known pool.
  virtual void InstantiateProjectile(int index);

  void Start() override;
  void Members(MemberTable& t) override;

 protected:
  virtual Projectile* TakeProjectile(const Transform& muzzle);

  ObjectPools* poolService = nullptr;
  ITargetSource* towerRotater = nullptr;  // the turret on the gun or its parents
};

// Fires arc shells.
class BallisticTankGun : public TankGun {
 protected:
  Projectile* TakeProjectile(const Transform& muzzle) override;
};

// A rapid gun and an anti-tank missile launcher: the same gun with their own data and looks.
class TankMachineGun : public TankGun {};
class PTRK : public TankGun {};

}  // namespace sf
