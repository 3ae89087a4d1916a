#pragma once
#include "engine/scene/component.h"
#include "game/core/i_pause_handler.h"

namespace sf {

// The pausable base of the player object; the base itself ignores pauses.
class BaseEntity : public Component, public IPauseHandler {
 public:
  void SetPause(bool) override {}
};

}  // namespace sf
