#include "engine/core/clock.h"

namespace sf {

int Clock::BeginFrame(double realDelta, double wallDelta) {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  unscaledTime_ += realDelta;
  wallTime_ += wallDelta;
  const double scaled = realDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  // Steps whose end lies at or before the new game time; a small tolerance keeps 50 steps
  // in one second of 1/60 frames despite rounding.
  int steps = 0;
  double next = fixedTime_ + kFixedStep;
  while (next <= time_ + 1e-9 && steps < kMaxFixedStepsPerFrame) {
    ++steps;
    next += kFixedStep;
  }
  if (steps == kMaxFixedStepsPerFrame) {
    // Too far behind: drop the backlog rather than spiral.
    const double behind = time_ - (fixedTime_ + steps * kFixedStep);
    if (behind > kFixedStep) fixedTime_ += behind - kFixedStep;
  }
  return steps;
}

void Clock::BeginFixedStep() {
  fixedTime_ += kFixedStep;
  inFixedStep_ = true;
}

void Clock::EndFixedStep() { inFixedStep_ = false; }

}  // namespace sf
