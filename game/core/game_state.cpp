/*
 * Gives the text for a GameState; a number outside the enum, such as 7, gives "Unknown".
 */
#include "game/core/game_state.h"

namespace sf {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Game:
      return "Game";
    case GameState::Attack:
      return "Attack";
    case GameState::OnUpgrade:
      return "OnUpgrade";
    case GameState::Win:
      return "Win";
    case GameState::Lose:
      return "Lose";
  }
  return "Unknown";
}

}  // namespace sf
