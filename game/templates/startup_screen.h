#pragma once

namespace sf {

class World;

// What the start-up scene shows while it waits: the game's name and a loading mark.
void BuildStartupScreen(World& world);

}  // namespace sf
