/*
 * Places tweens and callbacks on a timeline until the sequence first plays, then drives them from
 * its own local time. Each accepted item can stretch duration_, which is where the next Append
 * goes. A step visits the items in the order they were added, not by start time, so of two tweens
 * on one value the later added wins. position_ remembers the last step, so a callback fires once
 * per pass.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace sf {
namespace {
double NonNegative(double seconds, const char* what) {
  // NaN fails this comparison too and becomes 0.
  if (seconds >= 0) return seconds;
  Log::Warning("Sequence {} of {} seconds is not valid; using 0", what, seconds);
  return 0;
}
}  // namespace

bool Sequence::CanAdd(const char* what) {
  // A nested sequence is closed as well, because its parent has already counted its duration.
  if (!begun_ && !nested_) return true;
  Log::Error("Sequence already playing; {} ignored", what);
  return false;
}

Sequence& Sequence::Refuse() {
  Log::Error("Sequence given no tween; ignored");
  return *this;
}

void Sequence::AddTween(double at, Tween& added) {
  if (!CanAdd("tween")) return;
  // Null when no shared_ptr owns the tween, such as one on the stack; items_ needs shared
  // ownership.
  std::shared_ptr<Tween> tween = added.weak_from_this().lock();
  if (!tween) {
    Log::Error("Tween not made by Tweens; not added");
    return;
  }
  if (tween.get() == this || tween->nested_ || tween->begun_) {
    Log::Error("Tween already playing or inside a sequence; not added");
    return;
  }
  if (std::isinf(tween->FullDuration())) {
    Log::Error("Endless tween cannot be inside a sequence; not added");
    return;
  }
  // From here on Tweens::Update skips the tween and drops it from its list, leaving this sequence
  // to move it.
  tween->nested_ = true;
  lastStart_ = at;
  // The length is read once, so loops must be set before adding. Append of 2 s, then Join of 3 s:
  // both start at 0, duration_ is 3, and the next Append starts at 3.
  duration_ = std::max(duration_, at + tween->FullDuration());
  items_.push_back({at, std::move(tween), {}});
}

Sequence& Sequence::Append(Tween& tween) {
  AddTween(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  AddTween(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(double at, Tween& tween) {
  AddTween(NonNegative(at, "insert time"), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (CanAdd("interval")) duration_ += NonNegative(seconds, "interval");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (!fn || !CanAdd("callback")) return *this;
  at = NonNegative(at, "callback time");
  duration_ = std::max(duration_, at);
  items_.push_back({at, nullptr, std::move(fn)});
  return *this;
}

void Sequence::GotoLocal(double t) {
  const double previous = position_;
  position_ = t;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (IsKilled()) return;
    Item& item = items_[i];
    if (item.tween) {
      // The cap makes a tween whose end was stepped over still land on its final value and
      // complete.
      if (t >= item.at && !item.tween->IsKilled())
        item.tween->MoveTo(std::min(t - item.at, item.tween->FullDuration()));
    } else if (previous < item.at && item.at <= t) {
      auto fn = item.callback;  // a copy: it may kill this sequence
      fn();
    }
  }
}

void Sequence::RewindLoop() {
  // Backwards, so that where several tweens drive one value, the start value of the first is
  // written last.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween) it->tween->Rewind();
  // Below 0, so a callback at time 0 fires in the next pass too: -1 < 0 and 0 <= 0.
  position_ = -1;
}

// One lost target is enough to end the whole sequence, since Tweens::Update kills it on false.
bool Sequence::TargetsAlive() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& item) { return !item.tween || item.tween->TargetAlive(); });
}

}  // namespace sf
