#pragma once
#include "engine/scene/game_object.h"
#include "game/player/player_data.h"

namespace sf {

// The player's tank: root with its body, mover and controller, the hull's health
// component, and the coin collector.
void BuildPlayerTank(GameObject& root, const PlayerData& data);

}  // namespace sf
