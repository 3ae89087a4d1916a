/*
 * Turns wall time into the ring's fill: at 12.25 seconds it is a quarter full.
 */
#include "game/ui/loading_mark.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/image.h"

namespace sf {

void LoadingMark::Update() {
  if (Image* image = ring.Get())
    image->fillAmount =
        static_cast<float>(std::fmod(time().wallTime(), PERIOD_SECONDS) / PERIOD_SECONDS);
}

}  // namespace sf
