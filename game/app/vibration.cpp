#include "game/app/vibration.h"

#include "game/app/settings.h"

namespace sf {

void Vibration::MadeVibration(HapticTypes hapticType) {
  World* world = World::Current();
  if (!world || !Settings::VibrationEnabled()) return;
  world->Get<HapticsOutput>().played.push_back(hapticType);
}

}  // namespace sf
