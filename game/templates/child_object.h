#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace sf {

// An empty child at a local position.
inline GameObject& Child(GameObject& parent, std::string name, Vec3 localPosition = Vec3(0)) {
  GameObject& go = parent.world().CreateObject(std::move(name), &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  return go;
}

}  // namespace sf
