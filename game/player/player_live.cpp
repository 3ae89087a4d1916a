#include "game/player/player_live.h"

#include "engine/scene/game_object.h"
#include "game/player/player_controller.h"

namespace sf {

void PlayerLive::Awake() {
  playerController = GetComponentInParent<PlayerController>(true);
  if (playerController) playerController->SetPlayerLive(this);
}

}  // namespace sf
