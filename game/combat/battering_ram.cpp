#include "game/combat/battering_ram.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/audio/vibration.h"
#include "game/combat/i_alive.h"
#include "game/combat/live.h"

namespace sf {

// Soldiers and towers are the smashable kinds; vehicles are not.
void BatteringRam::OnTriggerEnter(Collider& other) {
  const Live* live = other.gameObject().GetComponentInParent<Live>(true);
  if (!live || live->Side() != FractionSide::Enemy || live->IsDead()) return;
  for (ISmashable* body : other.gameObject().GetComponents<ISmashable>()) {
    body->GetSmash();
    Vibration::MadeVibration(HapticType::LightImpact);
  }
}

}  // namespace sf
