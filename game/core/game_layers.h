#pragma once

namespace sf {

class World;

// Physics layers of the game scene.
namespace game_layers {
inline constexpr int PLAYER = 8;
inline constexpr int OBSTACLE = 9;
inline constexpr int LOOT = 10;
inline constexpr int COLLECTOR = 11;

// Names the layers and sets which pairs meet: pickups pass through the vehicle and each
// other, and the collector touches nothing but pickups.
void SetUp(World& world);
}  // namespace game_layers

}  // namespace sf
