#pragma once
#include "engine/scene/game_object.h"

namespace sf::support_scene {

// A white cone canopy high over the tank on four lines to its hull.
GameObject& BuildParachute(GameObject& tank);
// A green bar over dark, `width` wide, floating over the unit at `height`.
void BuildHealthBar(GameObject& unit, float height, float width);
// A blue capsule body with a tail boom and a spinning rotor disc, its winch line hanging
// below the belly to where it holds the tank.
void BuildHelicopterBody(GameObject& root);

}  // namespace sf::support_scene
