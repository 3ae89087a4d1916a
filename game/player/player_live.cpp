/*
 * Links a body's health to its controller and to the saved stats. On waking it makes itself the
 * controller's current health and passes its death on. Both setters set the health before they
 * raise OnFullHealthChanged, so a listener that reads Health() sees the new value.
 */
#include "game/player/player_live.h"

#include "engine/scene/game_object.h"
#include "game/core/bonus_life_event.h"
#include "game/player/player_controller.h"
#include "game/player/player_stats.h"
#include "game/save/saver.h"

namespace sf {

void PlayerLive::Awake() {
  // Swapped-out bodies heal too, to no effect: they wait inactive.
  BonusLifeEvent::GetLifeBonus().Subscribe(*this, [this] { Heal(); });
  playerController = GetComponentInParent<PlayerController>(true);
  if (!playerController) return;
  playerController->SetPlayerLive(this);
  OnDeadEvent().Subscribe(*this, [this](IAlive& alive) {
    if (playerController) playerController->OnDead(alive);
  });
}

void PlayerLive::SetFullHealth(int full) {
  SetHealth(full);
  OnFullHealthChanged.Raise(full);
}

void PlayerLive::SetStartHealth(int health) {
  SetHealth(health);
  OnFullHealthChanged.Raise(FullHealth());
}

int PlayerLive::FullHealth() const {
  // Looked up on each call, so Heal() follows an upgrade saved in the meantime. With neither a
  // record nor a controller the result is Health(), and healing changes nothing.
  if (auto saved = Saver::LoadRecord<PlayerStats>(PlayerStats::SAVE_NAME))
    return saved->healthPoint;
  return playerController ? playerController->Data().healthPoint : Health();
}

void PlayerLive::Heal() { SetHealth(FullHealth()); }

void PlayerLive::ChangeHitPosition(GameObject& aim, GameObject& barPoint) {
  hitPosition = &aim;
  healthBarPoint = &barPoint;
  OnHitPositionChanged.Raise();
}

}  // namespace sf
