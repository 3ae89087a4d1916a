/*
 * Sends haptics to the current world; without one, the stored setting is not even read.
 */
#include "game/audio/vibration.h"

#include "engine/scene/world.h"
#include "game/save/setting_stats.h"

namespace sf {

void Vibration::MadeVibration(HapticType hapticType) {
  World* world = World::Current();
  if (!world || !SettingStats::VibrationEnabled()) return;
  world->Get<Haptics>().Play(hapticType);
}

}  // namespace sf
