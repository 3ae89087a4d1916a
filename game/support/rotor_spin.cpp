/*
 * Adds a small turn to the local rotation each frame, scaled by frame time: 900 degrees per second
 * gives 18 in 0.02 s.
 */
#include "game/support/rotor_spin.h"

#include "engine/scene/game_object.h"

namespace sf {

void RotorSpin::Update() {
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * AngleAxis(degreesPerSecond * time().deltaTime(), kUp));
}

}  // namespace sf
