#include "game/player/player_controller.h"

#include "game/player/player_live.h"

namespace sf {

void PlayerController::SetPlayerLive(PlayerLive* live) { playerLive = live; }

}  // namespace sf
