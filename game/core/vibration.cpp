/*
 * Plays a haptic in the current world, or nothing when there is no world or vibration is switched
 * off.
 */
#include "game/core/vibration.h"

#include "engine/scene/world.h"
#include "game/ui/settings.h"

namespace sf {

void Vibration::MadeVibration(HapticType hapticType) {
  World* world = World::Current();
  if (!world || !Settings::VibrationEnabled()) return;
  world->Get<Haptics>().Play(hapticType);
}

}  // namespace sf
