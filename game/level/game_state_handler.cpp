/*
 * Moves a level run between its states and sends out the events, windows, vibration and analytics
 * that go with each change. Requests come in through ChangeState, which drops those an ended run
 * must ignore, records the state and then picks a private handler for a win or a loss. Whether a
 * loss is final depends on currentTry, which FirstLoss raises.
 */
#include "game/level/game_state_handler.h"

#include "engine/inject/member_table.h"
#include "game/ads/analytics.h"
#include "game/audio/vibration.h"
#include "game/core/level.h"
#include "game/level/levels_manager.h"
#include "game/save/user.h"

namespace sf {
namespace {
const LevelData* CurrentLevelData(LevelsManager* levels) {
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? &level->levelData : nullptr;
}
}  // namespace

void GameStateHandler::Members(MemberTable& t) {
  t.Inject("tutorialManager", &GameStateHandler::tutorialManager);
  t.Inject("levelsManager", &GameStateHandler::levelsManager);
  t.Inject("windowManager", &GameStateHandler::windowManager);
}

void GameStateHandler::Start() {
  ChangeState(GameState::Game);
  // Asking for the data can create the level object, since CurrentLevel loads one when there is
  // none.
  if (const LevelData* data = CurrentLevelData(levelsManager)) Analytics::SendLevelStart(*data);
}

void GameStateHandler::ChangeState(GameState newState) {
  // A repeated Win stops here as well, so its event and analytics go out once.
  if (currentState == GameState::Win) return;
  // The army or a salvo in flight may still kill the last enemy after the player's death;
  // the lost run stays lost.
  if (newState == GameState::Win && lossReported_) return;
  // Stored before the events are raised, so a listener that reads the state sees the new one.
  currentState = newState;
  switch (newState) {
    case GameState::Game:
      break;
    case GameState::Attack:
      OnAttackStarted.Raise();
      break;
    case GameState::OnUpgrade:
      OnUpgrade.Raise();
      break;
    case GameState::Win:
      Win();
      break;
    case GameState::Lose:
      if (lossReported_) break;  // the run already ended: nothing is reported twice
      // With tryCount 2, the first Lose finds currentTry at 1 and goes to FirstLoss, which makes
      // it 2; the next finds 2 >= 2 and is final.
      if (currentTry >= tryCount)
        FinalLoss();
      else
        FirstLoss();
      break;
  }
}

void GameStateHandler::Win() {
  OnWinned.Raise();
  if (windowManager)
    windowManager->OpenWindow(User::CheckRateUs() ? WindowType::Win : WindowType::RateUs, true);
  Vibration::MadeVibration(HapticType::Success);
  if (tutorialManager) tutorialManager->TryFinishTutorial();
  SendLevelFinish("win");
}

void GameStateHandler::FinalLoss() {
  // Set before OnLosed, so a listener already finds RunEnded true and a nested Lose reports
  // nothing.
  lossReported_ = true;
  OnLosed.Raise();
  if (windowManager)
    windowManager->OpenWindow(User::CheckRateUs() ? WindowType::Lose : WindowType::RateUs, true);
  Vibration::MadeVibration(HapticType::Failure);
  SendLevelFinish("lose");
}

void GameStateHandler::FirstLoss() {
  if (windowManager) windowManager->OpenWindow(WindowType::BonusLife, true);
  Vibration::MadeVibration(HapticType::Failure);
  // lossReported_ stays false here, so the run has not ended and can still be won.
  ++currentTry;
}

void GameStateHandler::SendLevelFinish(const char* result) {
  if (const LevelData* data = CurrentLevelData(levelsManager))
    Analytics::SendLevelFinish(*data, result);
}

}  // namespace sf
