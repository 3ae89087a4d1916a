#pragma once
#include <array>

#include "game/player/player_guns_base.h"

namespace sf {

// A fixed three-gun pattern in game time: the main gun once from every muzzle whenever the
// turret has a target in the main gun's range and the player lives, then the burst gun's
// three bursts and the heavy gun's shot when those are active and in range, each followed
// by its gun's cooldown.
class GunHandler : public PlayerGunsBase {
 public:
  static constexpr int MAIN_GUN = 0, BURST_GUN = 1, HEAVY_GUN = 2;
  std::array<WeakRef<TankGun>, 3> guns;  // main, burst, heavy; set in the template

  void OnEnable() override;

 protected:
  const TankGun* FirstGun() const override { return guns[MAIN_GUN].Get(); }

 private:
  Routine Firing();
  // Gun `index` once from every muzzle, muzzle by muzzle, while the turret has a target and
  // the player lives.
  void Fire(int index);
  // Gun `index` is active and the target is in range.
  bool Ready(int index);
  double Cooldown(int index) const;
};

}  // namespace sf
