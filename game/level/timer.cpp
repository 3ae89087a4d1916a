#include "game/level/timer.h"

#include "game/core/bonus_life_event.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"

namespace sf {

void Timer::Start() {
  stateHandler = GameStateHandler::Instance();
  StartTimer();
  BonusLifeEvent::GetLifeBonus().Subscribe(*this, [this] { StartTimer(); });
  if (GameStateHandler* state = stateHandler.Get()) {
    state->OnWinned.Subscribe(*this, [this] { StopTimer(); });
    state->OnLosed.Subscribe(*this, [this] { StopTimer(); });
  }
  if (PauseManager* pause = PauseManager::Instance()) pause->Register(this);
}

void Timer::OnDisable() {
  BonusLifeEvent::GetLifeBonus().UnsubscribeAll(*this);
  if (GameStateHandler* state = stateHandler.Get()) {
    state->OnWinned.UnsubscribeAll(*this);
    state->OnLosed.UnsubscribeAll(*this);
  }
  if (PauseManager* pause = PauseManager::Instance()) pause->UnRegister(this);
}

void Timer::StartTimer() {
  if (GameStateHandler* state = stateHandler.Get(); state && state->RunEnded()) return;
  // Two countdowns side by side would count twice as fast.
  StopTimer();
  countdown_ = StartRoutine(Countdown());
}

void Timer::StopTimer() {
  StopRoutine(countdown_);
  countdown_ = 0;
}

bool Timer::RunOver() const {
  const GameStateHandler* handler = stateHandler.Get();
  const GameState state = handler ? handler->GetGameState() : GameState::Game;
  return state == GameState::Win || state == GameState::Lose;
}

Routine Timer::Countdown() {
  currentTime = time;
  OnTimeShown().Raise(currentTime);
  // The state is tested after each wait only: a bonus life starts the countdown while the
  // run still reads Lose. A run lost meanwhile waits on its bonus-life offer, and no tick
  // may end it for good.
  for (;;) {
    co_await Seconds(1);
    if (RunOver()) co_return;
    if (isPaused) continue;
    --currentTime;
    OnTimeShown().Raise(currentTime);
    if (currentTime <= 0) {
      if (GameStateHandler* state = stateHandler.Get()) state->ChangeState(GameState::Lose);
      co_return;
    }
  }
}

}  // namespace sf
