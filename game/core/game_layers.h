#pragma once
#include <cstdint>

namespace sf {

class World;

// Physics layers of the game scene.
namespace game_layers {
inline constexpr int PLAYER = 8;
inline constexpr int OBSTACLE = 9;
inline constexpr int LOOT = 10;
inline constexpr int COLLECTOR = 11;
inline constexpr int PROJECTILE = 12;

// Names the layers and sets which pairs meet: pickups pass through the vehicle and each
// other, the collector touches nothing but pickups, and shots meet bodies, not pickups,
// obstacles or each other.
void SetUp(World& world);
// The layers whose bodies a shot's flight can touch.
uint32_t ProjectileHits();
}  // namespace game_layers

}  // namespace sf
