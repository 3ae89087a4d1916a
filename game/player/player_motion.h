#pragma once
#include "engine/core/math.h"

namespace sf {

// The stick-to-body formulas of the player's mover.
namespace player_motion {

// Degrees about +y that face the world direction (h, 0, v): up is +z, right is +x.
float HeadingDegrees(sf::Vec2 stick);

// One physics step of turning toward the stick: a snap, or a blend by dt * rotationSpeed
// (a factor above 1 acts as 1).
sf::Quat TurnStep(const sf::Quat& current, sf::Vec2 stick, bool lerpRotation, float rotationSpeed,
                  float dt);

// Full speed along the stick's direction whatever its deflection; zero for a zero stick.
sf::Vec3 DriveVelocity(sf::Vec2 stick, float movementSpeed);

}  // namespace player_motion
}  // namespace sf
