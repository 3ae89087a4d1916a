#include "game/player/player_live.h"

#include "engine/scene/game_object.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/player/player_stats.h"
#include "game/ui/base_bar.h"

namespace sf {

void PlayerLive::Awake() {
  healthBar = HealthBar::Instance();
  OnHealthChangedEvent().Subscribe(*this, [this](int health) {
    if (HealthBar* bar = healthBar.Get()) bar->SetCurrentValue(health);
  });
  playerController = GetComponentInParent<PlayerController>(true);
  if (!playerController) return;
  playerController->SetPlayerLive(this);
  OnDeadEvent().Subscribe(*this, [this](IAlive& alive) {
    if (playerController) playerController->OnDead(alive);
  });
}

void PlayerLive::Start() {
  if (UpgradePanel* upgrades = UpgradePanel::Instance())
    upgrades->OnHpChanged.Subscribe(*this, [this](int full) {
      SetHealth(full);
      if (HealthBar* bar = healthBar.Get()) bar->SetMaxValue(full, full);
    });
}

void PlayerLive::SetStartHealth(int health) {
  SetHealth(health);
  if (!healthBar) healthBar = HealthBar::Instance();
  if (HealthBar* bar = healthBar.Get())
    if (GameObject* point = healthBarPoint.Get()) bar->Follow(*point);
  if (HealthBar* bar = healthBar.Get()) bar->SetMaxValue(FullHealth(), health);
}

int PlayerLive::FullHealth() const {
  if (auto saved = PlayerStats::LoadSaved()) return saved->healthPoint;
  return playerController ? playerController->Data().healthPoint : Health();
}

void PlayerLive::Heal() { SetHealth(FullHealth()); }

void PlayerLive::ChangeHitPosition(GameObject& aim, GameObject& barPoint) {
  hitPosition = &aim;
  healthBarPoint = &barPoint;
  if (HealthBar* bar = healthBar.Get()) bar->Follow(barPoint);
}

}  // namespace sf
