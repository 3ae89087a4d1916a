#pragma once
#include "engine/scene/game_object.h"
#include "game/content/level_layout.h"

namespace sf {

// The base of a level: build spots with their barracks, the pickups lying about, the
// debug coin zones and the one-time building tour.
void BuildBaseContent(GameObject& levelRoot, const LevelLayout& layout);

}  // namespace sf
