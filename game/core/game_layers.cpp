/*
 * Names the physics layers and fills in which pairs ignore each other, then gives the matching
 * layer mask for shots. Pairs that are not mentioned keep the setting they already had.
 */
#include "game/core/game_layers.h"

#include "engine/physics/physics_world.h"

namespace sf::game_layers {

void SetUp(World& world) {
  CollisionLayers& layers = world.Get<PhysicsWorld>().layers();
  // The Player name doubles as the mark that this world is already set up, so a repeated call
  // changes nothing.
  if (layers.NameToLayer("Player") == PLAYER) return;
  layers.SetName(PLAYER, "Player");
  layers.SetName(OBSTACLE, "Obstacle");
  layers.SetName(LOOT, "Loot");
  layers.SetName(COLLECTOR, "Collector");
  layers.SetName(PROJECTILE, "Projectile");
  layers.IgnoreCollision(LOOT, PLAYER);
  layers.IgnoreCollision(LOOT, LOOT);
  // The loop also covers COLLECTOR itself, so two collectors ignore each other.
  for (int other = 0; other < CollisionLayers::kCount; ++other)
    if (other != LOOT) layers.IgnoreCollision(COLLECTOR, other);
  for (int other : {LOOT, COLLECTOR, OBSTACLE, PROJECTILE})
    layers.IgnoreCollision(PROJECTILE, other);
  layers.SetName(ARMY_UNIT, "ArmyUnit");
  layers.SetName(ENEMY_UNIT, "EnemyUnit");
  layers.SetName(RAGDOLL, "Ragdoll");
  layers.SetName(ARMY_SIGHT, "ArmySight");
  layers.SetName(ENEMY_SIGHT, "EnemySight");
  for (int sight : {ARMY_SIGHT, ENEMY_SIGHT})
    for (int other : {LOOT, COLLECTOR, PROJECTILE, RAGDOLL, ARMY_SIGHT, ENEMY_SIGHT})
      layers.IgnoreCollision(sight, other);
  // The enemy's detectors have no such line for PLAYER, so they can still meet the vehicle.
  layers.IgnoreCollision(ARMY_SIGHT, ARMY_UNIT);
  layers.IgnoreCollision(ARMY_SIGHT, PLAYER);
  layers.IgnoreCollision(ENEMY_SIGHT, ENEMY_UNIT);
  // Fallen bodies pile up in a battle; their limbs meeting each other cost more than they show.
  layers.IgnoreCollision(RAGDOLL, RAGDOLL);
}

// Clears bits 9 to 12, the same four layers that the PROJECTILE loop in SetUp switches off; a
// change to one belongs in the other.
uint32_t ProjectileHits() {
  return kAllLayers & ~((1u << LOOT) | (1u << COLLECTOR) | (1u << OBSTACLE) | (1u << PROJECTILE));
}

}  // namespace sf::game_layers
