/*
 * Drops the haptic request when no world is current or the stored setting turns vibration off.
 */
#include "game/app/vibration.h"

#include "engine/scene/world.h"
#include "game/app/settings.h"

namespace sf {

void Vibration::MadeVibration(HapticType hapticType) {
  World* world = World::Current();
  if (!world || !Settings::VibrationEnabled()) return;
  world->Get<Haptics>().Play(hapticType);
}

}  // namespace sf
