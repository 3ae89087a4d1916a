/*
 * Runs one endless routine that takes three guns in turn, so the cooldown of one gun also holds
 * back those after it. Fire and Ready look the gun up by index at each call, and the main gun
 * gates the whole round: while it can't fire, the others wait too.
 */
#include "game/player/gun_handler.h"

#include "engine/scene/game_object.h"
#include "game/combat/tank_gun.h"

namespace sf {
namespace {
constexpr double RETRY_SECONDS = 0.15;
constexpr double BURST_SPACING_SECONDS = 0.15;
constexpr int BURSTS = 3;
}  // namespace

void GunHandler::OnEnable() { StartRoutine(Firing()); }

double GunHandler::Cooldown(int index) const {
  const TankGun* gun = guns[static_cast<size_t>(index)].Get();
  // A missing gun or missing weapon data gives a zero wait, so the round moves on.
  return gun && gun->WeaponData() ? gun->WeaponData()->attackCooldown : 0;
}

void GunHandler::Fire(int index) {
  TankGun* gun = guns[static_cast<size_t>(index)].Get();
  if (!gun) return;
  for (size_t muzzle = 0; muzzle < gun->ShootPoints().size(); ++muzzle)
    if (TurretHasTarget() && PlayerAlive()) gun->InstantiateProjectile(static_cast<int>(muzzle));
}

bool GunHandler::Ready(int index) {
  const TankGun* gun = guns[static_cast<size_t>(index)].Get();
  return gun && gun->gameObject().activeInHierarchy() && CheckDistance();
}

// Guns are looked up again after every wait: a gun may be gone by then.
Routine GunHandler::Firing() {
  while (true) {
    if (!guns[MAIN_GUN] || !TurretHasTarget() || !PlayerAlive() || !CheckDistance()) {
      co_await Seconds(RETRY_SECONDS);
      continue;
    }
    Fire(MAIN_GUN);
    co_await Seconds(Cooldown(MAIN_GUN));
    if (Ready(BURST_GUN)) {
      // Bursts leave at 0, 0.15 and 0.30 s. With a cooldown of 1 s the heavy gun's turn comes at
      // 1.45 s.
      for (int i = 0; i < BURSTS; ++i) {
        if (i > 0) co_await Seconds(BURST_SPACING_SECONDS);
        Fire(BURST_GUN);
      }
      co_await Seconds(BURST_SPACING_SECONDS);
      co_await Seconds(Cooldown(BURST_GUN));
    }
    if (Ready(HEAVY_GUN)) {
      Fire(HEAVY_GUN);
      co_await Seconds(Cooldown(HEAVY_GUN));
    }
  }
}

}  // namespace sf
