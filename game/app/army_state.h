#pragma once
#include "engine/scene/world.h"
#include "engine/storage/json_record.h"

namespace sf {

// Adds every active unit (side, kind, state, health, position) and every enemy group's
// living count to a state dump; empty lists outside the game scene.
void AddArmyState(Json& state, World* gameWorld);

}  // namespace sf
