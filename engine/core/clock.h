#pragma once
#include <cstdint>

namespace sf {

// Game time (scaled), unscaled time and the wall clock of one world. Headless worlds run a
// virtual clock: each frame advances every clock by the same fixed delta.
class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr int kMaxFixedStepsPerFrame = 10;

  // Scaled game seconds since the world started, and the current frame's scaled delta
  // (the fixed step inside FixedUpdate).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float deltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
  // Seconds of wall clock since the world started (virtual in headless worlds).
  double wallTime() const { return wallTime_; }
  uint64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  bool inFixedStep() const { return inFixedStep_; }

  // Advances to the next frame by realDelta unscaled seconds; returns the number of fixed
  // steps that the accumulated game time now holds (capped).
  int BeginFrame(double realDelta, double wallDelta);
  void BeginFixedStep();
  void EndFixedStep();

 private:
  double time_ = 0;
  float deltaTime_ = 0;
  double unscaledTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double wallTime_ = 0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
};

}  // namespace sf
