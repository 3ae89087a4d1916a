/*
 * Stateless formulas: stick to heading, heading to one turn step, stick to velocity.
 */
#include "game/player/player_motion.h"

#include <cmath>

namespace sf::player_motion {

// With x first the angle runs from +z toward +x: stick (0, 1) gives 0, (1, 0) gives 90.
float HeadingDegrees(sf::Vec2 stick) { return std::atan2(stick.x, stick.y) * 57.29578f; }

sf::Quat TurnStep(const sf::Quat& current, sf::Vec2 stick, bool lerpRotation, float rotationSpeed,
                  float dt) {
  const sf::Quat target = sf::AngleAxis(HeadingDegrees(stick), sf::kUp);
  if (!lerpRotation) return target;
  return sf::Slerp(current, target, sf::Clamp01(dt * rotationSpeed));
}

sf::Vec3 DriveVelocity(sf::Vec2 stick, float movementSpeed) {
  const sf::Vec3 direction(stick.x, 0, stick.y);
  const float length = glm::length(direction);
  // Dividing by a zero length would give NaN. Stick (0.3, 0.4) at speed 8 gives (4.8, 0, 6.4).
  if (length <= 0) return sf::Vec3(0);
  return direction / length * movementSpeed;
}

}  // namespace sf::player_motion
