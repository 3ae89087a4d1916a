#pragma once
#include <string_view>

#include "game/audio/sound_so.h"

namespace sf {

// The synthesised shot, hit and death sounds that data names: "Tank Shot" (a thump), "Rifle
// Shot" (a crack), "Explosion" (a noise burst with a low tail), "Shot Hit" (a short tick),
// "Rocket Launch" (a hiss), "Soldier Death" (a short falling thud) and "Vehicle Death" (a
// long low blast).
bool IsCombatSound(std::string_view name);
// The named sound; an empty record (silent) for a name that is not one of them.
SoundSO CombatSound(std::string_view name);

}  // namespace sf
