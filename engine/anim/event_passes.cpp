/*
 * Counts how often a playback step crosses a clip event, and how far off the next crossing is, by
 * looking at the times k + at for whole loops k.
 */
#include "engine/anim/event_passes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sf {

int EventPasses(double from, double to, bool includeFrom, bool loop, double at) {
  const bool forward = to >= from;
  const double lo = forward ? from : to, hi = forward ? to : from;
  // The end of a step counts and its start depends on includeFrom; a backward step starts at hi,
  // so the two swap.
  const bool includeLo = forward ? includeFrom : true, includeHi = forward ? true : includeFrom;
  auto inside = [&](double t) {
    return (t > lo || (includeLo && t == lo)) && (t < hi || (includeHi && t == hi));
  };
  if (!loop) return inside(at) ? 1 : 0;
  // From 0.8 to 2.3 with at = 0.25, k runs from 1 to 2 and gives passes at 1.25 and 2.25. The
  // range may include an excluded bound, which inside then rejects.
  const double first = std::max(0.0, std::ceil(lo - at)), last = std::floor(hi - at);
  int passes = 0;
  for (double k = first; k <= last && passes < kMaxEventPassesPerStep; ++k)
    if (inside(k + at)) ++passes;
  return passes;
}

double EventDistance(double time, bool forward, bool loop, double at) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!loop) {
    const double d = forward ? at - time : time - at;
    return d >= 0 ? d : kNever;
  }
  if (forward) return std::max(0.0, std::ceil(time - at)) + at - time;
  const double k = std::floor(time - at);  // loops count from 0
  return k >= 0 ? time - (k + at) : kNever;
}

}  // namespace sf
