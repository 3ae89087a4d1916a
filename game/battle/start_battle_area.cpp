/*
 * Sends the army into battle after the player's tank has stood in the zone while a bar fills.
 * Entering with units on the base starts the Fill routine; leaving clears playerInArea, which Fill
 * checks at every step. A full bar swaps the marking, changes the game state and raises
 * OnBattleStarted. From then on botsInAttack blocks new fills until OnAllSupportsDead brings back
 * the waiting state.
 */
#include "game/battle/start_battle_area.h"

#include "engine/physics/shape_colliders.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/combat/bot_state_provider.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"

namespace sf {

void StartBattleArea::Start() {
  botStateProvider = BotStateProvider::Instance();
  stateHandler = GameStateHandler::Instance();
  boxCollider = GetComponent<BoxCollider>();
  if (botStateProvider)
    botStateProvider->OnAllSupportsDead.Subscribe(*this, [this] { ResetAfterAttack(); });
  ShowBar(false);
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(0);
}

void StartBattleArea::OnTriggerEnter(Collider& other) { BodyEntered(other.gameObject()); }

void StartBattleArea::OnTriggerExit(Collider& other) { BodyExited(other.gameObject()); }

// A missing provider counts as an empty base here, as it does in BodyEntered.
bool StartBattleArea::WaitsForArmy() const {
  return playerStanding_ && !botsInAttack &&
         !(botStateProvider && !botStateProvider->BotsOnBase().empty());
}

void StartBattleArea::BodyEntered(GameObject& body) {
  if (!PlayerController::IsPlayerPart(body)) return;
  playerStanding_ = true;
  if (botsInAttack || playerInArea) return;
  // No fill starts on an empty base, and none starts by itself when units arrive later: the tank
  // has to come in again.
  if (!botStateProvider || botStateProvider->BotsOnBase().empty()) return;
  playerInArea = true;
  // A fill left waiting out its step would otherwise carry on beside the new one.
  StopRoutine(fill_);
  fill_ = StartRoutine(Fill());
}

void StartBattleArea::BodyExited(GameObject& body) {
  if (!PlayerController::IsPlayerPart(body)) return;
  playerInArea = false;
  playerStanding_ = false;
}

Routine StartBattleArea::Fill() {
  Slider* bar = slider.Get();
  if (bar) {
    bar->maxValue = FILL_MAX;
    bar->SetValueWithoutNotify(0);
  }
  ShowBar(true);
  for (int step = 0; step < FILL_STEPS; ++step) {
    if (!playerInArea) {
      ShowBar(false);
      co_return;
    }
    // Fetched again because the slider may be gone after a wait. Using step + 1 makes the first
    // step show and the last one reach FILL_MAX.
    if ((bar = slider.Get()))
      bar->SetValueWithoutNotify(static_cast<float>(step + 1) * (FILL_MAX / FILL_STEPS));
    co_await RealSeconds(STEP_SECONDS);
  }
  if (GameObject* go = waitState.Get()) go->SetActive(false);
  if (GameObject* go = attackState.Get()) go->SetActive(true);
  if (stateHandler) stateHandler->ChangeState(GameState::Attack);
  OnBattleStarted().Raise();
  botsInAttack = true;
  ShowBar(false);
}

void StartBattleArea::ShowBar(bool shown) {
  if (CanvasGroup* group = sliderGroup.Get()) group->alpha = shown ? 1.f : 0.f;
}

void StartBattleArea::ResetAfterAttack() {
  // playerInArea is left as it is, so a tank that stayed in the zone must leave and return to
  // start the next fill.
  botsInAttack = false;
  if (GameObject* go = waitState.Get()) go->SetActive(true);
  if (GameObject* go = attackState.Get()) go->SetActive(false);
}

}  // namespace sf
