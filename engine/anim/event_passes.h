#pragma once

namespace sf {

// A step that passes more loops than this fires each event this often at most.
inline constexpr int kMaxEventPassesPerStep = 64;

// How often a step from normalised time `from` to `to` passes an event at normalised time
// `at` of its clip: every k + at inside (from, to] counts, or inside [from, to] for a
// state's first step. Without looping only k = 0 counts; with it, loops count from 0, so
// an event at the end is not due at the very start. Backward steps count the same way.
int EventPasses(double from, double to, bool includeFrom, bool loop, double at);

// How far normalised time goes from `time`, forward or backward, until it reaches the
// event at `at` again (0 when it is there); infinity when it never does.
double EventDistance(double time, bool forward, bool loop, double at);

}  // namespace sf
