/*
 * Fires a salvo as a routine that awaits one shot after another, finishing a muzzle before the
 * next: two muzzles with shootCount 2 fire 0, 0, 1, 1.
 */
#include "game/player/player_weapon.h"

#include "game/combat/i_target_source.h"

namespace sf {

void PlayerWeapon::Shoot() { StartRoutine(Salvo()); }

// The target is checked before each shot; a skipped shot costs no cooldown.
Routine PlayerWeapon::Salvo() {
  for (size_t muzzle = 0; muzzle < shootPoint.size(); ++muzzle)
    for (int32_t shot = 0; shot < shootCount; ++shot)
      if (towerRotater && towerRotater->IsHasTarget())
        co_await TryGetProjectile(static_cast<int>(muzzle));
}

Task<> PlayerWeapon::TryGetProjectile(int index) {
  InstantiateProjectile(index);
  // Whole seconds: 1.5 waits one, anything below 1 none at all.
  const int seconds = weaponData ? static_cast<int>(weaponData->attackCooldown) : 0;
  if (seconds > 0) co_await RealSeconds(seconds);
}

}  // namespace sf
