#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/templates/player_template.h"

namespace sf {

// The player's five bodies, one per tier: a tank, two heavier tanks, a walking mech and a
// helicopter. Each carries its health component, its turret and guns, the parts the upgrade
// levels switch on (all hidden in the template), and its aim and health bar points.
namespace tier_bodies {

// The upgrade parts of a body, in the order the levels switch them on.
struct BodyParts {
  std::vector<GameObject*> hp, speed, damage;
};
// At least the top level of each direction.
inline constexpr size_t HP_PARTS = 3, SPEED_PARTS = 3, DAMAGE_PARTS = 4;

// The template names by tier index.
const std::vector<std::string>& TemplateNames();
void Register(World& world, const PlayerTankContent& content);

// The health component, the mesh swapper with `parts` hidden, and the aim and bar points.
void FinishBody(GameObject& body, const BodyParts& parts, Vec3 aimAt, Vec3 barAt);

// The damage parts beyond the gun pods: antennae along x from `at`, up to DAMAGE_PARTS.
void PadDamageParts(BodyParts& parts, GameObject& parent, Vec3 at);

// The form builders, in tank_bodies.cpp, mech_body.cpp and helicopter_body.cpp.
// `tier` 0 to 2: the tank, the heavy tank and the siege tank.
void BuildTank(GameObject& body, const PlayerTankContent& content, int tier);
void BuildMech(GameObject& body, const PlayerTankContent& content);
void BuildHelicopter(GameObject& body, const PlayerTankContent& content);

}  // namespace tier_bodies
}  // namespace sf
