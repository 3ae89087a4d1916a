#include "game/core/game_layers.h"

#include "engine/physics/physics_world.h"

namespace sf::game_layers {

void SetUp(World& world) {
  CollisionLayers& layers = world.Get<PhysicsWorld>().layers();
  if (layers.NameToLayer("Player") == PLAYER) return;
  layers.SetName(PLAYER, "Player");
  layers.SetName(OBSTACLE, "Obstacle");
  layers.SetName(LOOT, "Loot");
  layers.SetName(COLLECTOR, "Collector");
  layers.IgnoreCollision(LOOT, PLAYER);
  layers.IgnoreCollision(LOOT, LOOT);
  for (int other = 0; other < CollisionLayers::kCount; ++other)
    if (other != LOOT) layers.IgnoreCollision(COLLECTOR, other);
}

}  // namespace sf::game_layers
