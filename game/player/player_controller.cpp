#include "game/player/player_controller.h"

#include "engine/scene/game_object.h"
#include "game/level/game_state_handler.h"
#include "game/economy/tier_handler.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_live.h"

namespace sf {

PlayerController* PlayerController::OfBody(GameObject& go) {
  PlayerController* player = go.GetComponent<PlayerController>();
  return player && player->GetPlayerLive() ? player : nullptr;
}

void PlayerController::Awake() {
  Load();
  PlaceAtStart();  // before the first frame, where the level is already there
}

void PlayerController::PlaceAtStart() {
  if (GameObject* start = world().Find("PlayerStart")) transform().SetPosition(start->transform().position());
}

void PlayerController::Start() {
  state = CharacterStates::Idle;
  if (UpgradePanel* upgrades = UpgradePanel::Instance())
    upgrades->OnSpeedChanged.Subscribe(*this, [this](float speed) { SetMovementSpeed(speed); });
  PlaceAtStart();
  // The first body starts with the saved full health (the tier handler's first spawn).
  if (PlayerLive* live = GetPlayerLive()) live->SetStartHealth(GetHealth());
}

void PlayerController::SetPlayerLive(PlayerLive* live) { playerLive = live; }

bool PlayerController::ReadStats() {
  auto saved = PlayerStats::LoadSaved();
  if (!saved) return false;
  playerStats = *saved;
  return true;
}

int32_t PlayerController::GetHealth() { return ReadStats() ? playerStats.healthPoint : playerData.healthPoint; }

void PlayerController::Load() { movementSpeed = ReadStats() ? playerStats.speedPoint : playerData.movementSpeed; }

void PlayerController::ChangeState(CharacterStates newState) { state = newState; }

void PlayerController::OnDead(IAlive&) {
  if (TierHandler* tiers = GetComponent<TierHandler>()) tiers->ChangeTankMaterial(false);
  // The game state holder offers the bonus life or ends the run.
  if (GameStateHandler* stateHandler = GameStateHandler::Instance()) stateHandler->ChangeState(GameState::Lose);
}

}  // namespace sf
