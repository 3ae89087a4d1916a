/*
 * Converts a total time into a pass and a time within it, and hands that to GotoLocal and
 * RewindLoop of the derived class. Tweens calls Advance, which adds up elapsed time, while a
 * sequence calls MoveTo on its items directly; looping and completion are shared. Setters and
 * callbacks may kill the tween, so killed_ is checked after each GotoLocal.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace sf {
namespace {
// More passes than this inside one step are skipped rather than replayed one by one.
constexpr int kMaxPassesPerStep = 1000;
}  // namespace

Tween& Tween::SetLoops(int loops) {
  if (loops == 0 || loops < kInfinite) {
    Log::Warning("Tween loop count {} is not valid; playing once", loops);
    loops = 1;
  }
  loops_ = loops;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  link_ = owner.handle();
  linked_ = true;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

double Tween::FullDuration() const {
  if (loops_ == kInfinite) return LoopDuration() > 0 ? std::numeric_limits<double>::infinity() : 0;
  return LoopDuration() * loops_;
}

bool Tween::TargetAlive() const { return (!linked_ || IsAlive(link_)) && TargetsAlive(); }

void Tween::Advance(double dt) {
  if (!IsActive()) return;
  // A dt of 0 still reaches MoveTo, which is how a new tween reads its start value in its first
  // frame.
  if (dt > 0) elapsed_ += dt;
  const double full = FullDuration();
  MoveTo(elapsed_ < full ? elapsed_ : full);
}

void Tween::MoveTo(double total) {
  const double d = LoopDuration();
  int loop = 0;
  double local = 0;
  if (d > 0) {
    const double passes = std::floor(total / d);
    // Capped before the cast, because converting a double outside int's range is undefined.
    loop = passes > 1e9 ? 1000000000 : static_cast<int>(passes);
    local = total - loop * d;
    // Two passes of 1.5 s at total 3 give loop 2 and local 0; this turns them into loop 1 and
    // local 1.5, the end of the last pass.
    if (loops_ != kInfinite && loop >= loops_) {
      loop = loops_ - 1;
      local = d;
    }
  }
  if (loop - loop_ > kMaxPassesPerStep) loop_ = loop - kMaxPassesPerStep;
  while (loop_ < loop) {
    // Finishes the pass before rewinding it, so callbacks near its end still fire.
    GotoLocal(d);
    if (killed_) return;
    RewindLoop();
    ++loop_;
  }
  begun_ = true;
  GotoLocal(local);
  if (killed_ || completed_) return;
  if (loops_ != kInfinite && loop_ == loops_ - 1 && local >= d) {
    // Set before the callback, so that moving this tween from inside it cannot complete it twice.
    completed_ = true;
    if (onComplete_) {
      auto fn = onComplete_;  // the callback may replace or free this tween's owner
      fn();
    }
  }
}

void Tween::Rewind() {
  // Before the first step there is no start value to restore. killed_ is kept, so rewinding does
  // not revive a killed tween.
  if (begun_) RewindLoop();
  begun_ = false;
  completed_ = false;
  loop_ = 0;
  elapsed_ = 0;
}

}  // namespace sf
