#pragma once
#include "engine/scene/world.h"

namespace sf {

// Whether the debug coin sources work: only in runs started with --cheats (and in tests).
class CheatMode : public Subsystem {
 public:
  explicit CheatMode(World&) {}
  bool enabled = false;
};

}  // namespace sf
