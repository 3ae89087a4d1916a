#include "game/ui/offer_timing.h"

#include "engine/ui/image.h"

namespace sf {

Routine WaitForOffer(double seconds, std::function<bool()> canOffer) {
  do co_await RealSeconds(seconds);
  while (!canOffer());
}

Routine EmptyRing(WeakRef<Image> ring, float timeStep) {
  // The fill is worked out from the frames counted, so that float steps never add a frame.
  const double step = timeStep / 100.0;
  double fill = 1;
  for (int frames = 0; fill > 0;) {
    if (Image* image = ring.Get()) image->fillAmount = static_cast<float>(fill);
    co_await NextFrame();
    fill = 1 - ++frames * step;
  }
  if (Image* image = ring.Get()) image->fillAmount = 0;
}

}  // namespace sf
