#pragma once
#include "engine/scene/component.h"

namespace sf {

// A produced unit of the army.
class BaseBotAI : public Component {};

}  // namespace sf
