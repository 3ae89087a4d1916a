#pragma once
#include <vector>

#include "game/combat/fraction_side.h"
#include "game/templates/unit_bodies.h"

namespace sf {

class Collider;
class Rigidbody;

namespace unit_scene {

// The combat helicopter hovers this high over its feet.
inline constexpr float HELICOPTER_FLY_HEIGHT = 3.5f;

// A hovering gunship in pieces (cabin, tail, rotor, skids) that fall apart as a wreck: each
// piece has its box, off, and its body, kinematic.
struct HelicopterBody : Body {
  std::vector<Collider*> parts;
  std::vector<Rigidbody*> rbs;
};
HelicopterBody BuildCombatHelicopterBody(GameObject& root, FractionSide side);

}  // namespace unit_scene
}  // namespace sf
