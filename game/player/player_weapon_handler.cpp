#include "game/player/player_weapon_handler.h"

#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/core/pause_manager.h"
#include "game/player/player_weapon.h"

namespace sf {
namespace {
constexpr double SALVO_SPACING_SECONDS = 0.5;
}

void PlayerWeaponHandler::Members(MemberTable& t) {
  PlayerGunsBase::Members(t);
  t.Inject("pauseManager", &PlayerWeaponHandler::pauseManager);
}

// The manager passes over participants that are gone; nothing to undo on destruction.
void PlayerWeaponHandler::Start() {
  if (pauseManager) pauseManager->Register(this);
}

// Routines end with the body's deactivation; a body shown again fires afresh.
void PlayerWeaponHandler::OnEnable() { StartRoutine(FiringLoop()); }

const TankGun* PlayerWeaponHandler::FirstGun() const {
  return weapons.empty() ? nullptr : weapons.front().Get();
}

Routine PlayerWeaponHandler::FiringLoop() {
  for (size_t i = 0;; ++i) {
    if (i >= weapons.size()) i = 0;
    PlayerWeapon* gun = i < weapons.size() ? weapons[i].Get() : nullptr;
    if (gun && TurretHasTarget() && PlayerAlive() && CheckDistance() &&
        gun->gameObject().activeInHierarchy() && !isPaused) {
      gun->Shoot();
      co_await RealSeconds(SALVO_SPACING_SECONDS);
    } else {
      co_await NextFrame();
    }
  }
}

}  // namespace sf
