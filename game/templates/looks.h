#pragma once
#include <string>

#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/scene/game_object.h"

namespace sf {

// The toy-army palette and a builder of primitive parts.
namespace looks {

MaterialRef Friend();    // blue
MaterialRef Accent();    // white
MaterialRef Tread();     // dark grey
MaterialRef Gold();      // coins, with a little glow
MaterialRef Concrete();  // base floor and build spots
MaterialRef Sand();      // the ground
MaterialRef Burnt();     // the dead look

// A child drawn with a shared unit primitive scaled to `scale`.
GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType type, Vec3 localPosition, Vec3 scale,
                 MaterialRef material, Quat localRotation = kIdentity);

}  // namespace looks
}  // namespace sf
