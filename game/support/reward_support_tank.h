#pragma once
#include "engine/scene/world.h"

namespace sf {

// A support tank: dropped with its squad, it fights until its time is up.
class RewardSupportTank : public Component {};

}  // namespace sf
