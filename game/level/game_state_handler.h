#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/core/game_state.h"
#include "game/core/i_tutorial_finisher.h"
#include "game/core/i_window_opener.h"

namespace sf {

class LevelsManager;

// The state of the current level run and its side effects; one extra life per run before
// a loss is final. A won run never changes again; a final loss is reported once and is
// never followed by a win.
class GameStateHandler : public Singleton<GameStateHandler> {
 public:
  static constexpr int tryCount = 2;

  ITutorialFinisher* tutorialManager = nullptr;
  LevelsManager* levelsManager = nullptr;
  IWindowOpener* windowManager = nullptr;

  Event<> OnAttackStarted;
  Event<> OnUpgrade;
  Event<> OnLosed;
  Event<> OnWinned;

  GameState GetGameState() const { return currentState; }
  int CurrentTry() const { return currentTry; }
  bool RunEnded() const { return currentState == GameState::Win || lossReported_; }

  void ChangeState(GameState newState);

  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void Win();
  void FinalLoss();
  void FirstLoss();
  void SendLevelFinish(const char* result);

  GameState currentState = GameState::Game;
  int currentTry = 1;
  bool lossReported_ = false;
};

}  // namespace sf
