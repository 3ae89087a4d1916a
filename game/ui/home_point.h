#pragma once
#include "engine/scene/world.h"

namespace sf {

// Marks the home base of a level.
class HomePoint : public Singleton<HomePoint> {};

}  // namespace sf
