#pragma once
#include "engine/scene/component.h"

namespace sf {

// Marks a muzzle: projectiles start at its position with its rotation.
class ShootPoint : public Component {};

}  // namespace sf
