#include "game/player/player_controller.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "game/core/bonus_life_event.h"
#include "game/level/game_state_handler.h"
#include "game/player/i_body_look.h"
#include "game/player/player_live.h"
#include "game/save/saver.h"

namespace sf {

PlayerController* PlayerController::OfBody(GameObject& go) {
  PlayerController* player = go.GetComponent<PlayerController>();
  return player && player->GetPlayerLive() ? player : nullptr;
}

bool PlayerController::IsPlayerPart(GameObject& go) {
  // The tank's hull is on its root, and its health on the body model under it.
  return go.GetComponentInParent<PlayerLive>() || OfBody(go);
}

void PlayerController::Awake() {
  BonusLifeEvent::GetLifeBonus().Subscribe(*this, [this] { ShowAlive(true); });
  Load();
  PlaceAtStart();  // before the first frame, where the level is already there
}

void PlayerController::PlaceAtStart() {
  if (GameObject* start = world().Find("PlayerStart"))
    transform().SetPosition(start->transform().position());
}

void PlayerController::Start() {
  state = CharacterStates::Idle;
  PlaceAtStart();
}

void PlayerController::SetPlayerLive(PlayerLive* live) {
  playerLive = live;
  OnPlayerLiveChanged.Raise();
}

bool PlayerController::ReadStats() {
  auto saved = Saver::LoadRecord<PlayerStats>(PlayerStats::SAVE_NAME);
  if (!saved) return false;
  playerStats = *saved;
  return true;
}

int32_t PlayerController::GetHealth() {
  return ReadStats() ? playerStats.healthPoint : playerData.healthPoint;
}

void PlayerController::Load() {
  movementSpeed = ReadStats() ? playerStats.speedPoint : playerData.movementSpeed;
}

void PlayerController::ChangeState(CharacterStates newState) { state = newState; }

void PlayerController::ShowAlive(bool alive) {
  if (IBodyLook* meshHandler = GetComponent<IBodyLook>()) meshHandler->ChangeTankMaterial(alive);
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(alive);
}

void PlayerController::OnDead(IAlive&) {
  ShowAlive(false);
  // The game state holder offers the bonus life or ends the run.
  if (GameStateHandler* stateHandler = GameStateHandler::Instance())
    stateHandler->ChangeState(GameState::Lose);
}

}  // namespace sf
