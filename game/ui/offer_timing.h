#pragma once
#include <functional>

#include "engine/core/object.h"
#include "engine/routine/task.h"

namespace sf {

class Image;

// The timing that the offer buttons share.
// Waits `seconds` of real time again and again until canOffer says yes after a wait.
Routine WaitForOffer(double seconds, std::function<bool()> canOffer);
// Fills the ring, then takes timeStep / 100 of its fill a frame until it is empty.
Routine EmptyRing(WeakRef<Image> ring, float timeStep);

}  // namespace sf
