#pragma once
#include "engine/scene/world.h"

namespace sf {

class ObjectPools;

// The coin crate of the supply drops and the sparkle of its pick-up.
namespace supply_scene {

inline constexpr const char* SUPPLY_BOX_POOL = "Supply Box";
inline constexpr const char* GET_FX_POOL = "Supply Get FX";

void RegisterTemplates(World& world);
void BuildServices(ObjectPools& pools);

}  // namespace supply_scene
}  // namespace sf
