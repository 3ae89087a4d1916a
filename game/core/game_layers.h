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
// Unit bodies by side, fallen soldiers' limbs, and the detectors of each side: a detector
// meets only what can be its target, so a unit walking among friends gathers nothing.
inline constexpr int ARMY_UNIT = 13;
inline constexpr int ENEMY_UNIT = 14;
inline constexpr int RAGDOLL = 15;
inline constexpr int ARMY_SIGHT = 16;
inline constexpr int ENEMY_SIGHT = 17;

// Names the layers and sets which pairs meet: pickups pass through the vehicle and each
// other, the collector touches nothing but pickups, and shots meet bodies, not pickups,
// obstacles or each other; fallen limbs do not meet each other; a side's detectors meet neither
// its own units, nor pickups, shots, limbs or other detectors, and the army's not the player's
// vehicle.
void SetUp(World& world);
// The layers whose bodies a shot's flight can touch.
uint32_t ProjectileHits();
}  // namespace game_layers

}  // namespace sf
