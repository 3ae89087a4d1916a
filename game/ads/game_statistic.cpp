/*
 * Adds one to the counter of the destroyed kind and leaves the others as they are.
 */
#include "game/ads/game_statistic.h"

namespace sf {

void GameStatistic::AddToStatistic(DeadType type) {
  switch (type) {
    case DeadType::Stickman:
      ++stickmanDied_;
      break;
    case DeadType::Vehicle:
      ++vehicleDied_;
      break;
    case DeadType::Tower:
      ++towerDied_;
      break;
  }
}

}  // namespace sf
