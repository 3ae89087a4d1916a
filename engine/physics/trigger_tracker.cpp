#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace sf {

bool TriggerTracker::Live(const WeakRef<Collider>& c, uint64_t serial) {
  const Collider* collider = c.Get();
  return collider && collider->registrationSerial() == serial;
}

void TriggerTracker::Update(std::vector<TriggerContact>& overlaps, std::vector<TriggerEvent>& out) {
  for (auto& o : overlaps)
    if (o.serialA > o.serialB) {
      std::swap(o.a, o.b);
      std::swap(o.serialA, o.serialB);
    }
  auto key = [](uint64_t a, uint64_t b) { return std::pair(a, b); };
  std::sort(overlaps.begin(), overlaps.end(),
            [&](const TriggerContact& x, const TriggerContact& y) {
              return key(x.serialA, x.serialB) < key(y.serialA, y.serialB);
            });
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end(),
                             [](const TriggerContact& x, const TriggerContact& y) {
                               return x.serialA == y.serialA && x.serialB == y.serialB;
                             }),
                 overlaps.end());

  // Both lists are sorted by serial pair: one merge finds what ended and what began.
  std::vector<Open> next;
  next.reserve(overlaps.size());
  std::vector<TriggerEvent> enters;
  size_t i = 0;
  for (const TriggerContact& o : overlaps) {
    const auto k = key(o.serialA, o.serialB);
    while (i < open_.size() && key(open_[i].serialA, open_[i].serialB) < k) {
      const Open& gone = open_[i++];
      if (Live(gone.a, gone.serialA) && Live(gone.b, gone.serialB))
        out.push_back({TriggerPhase::Exit, gone.a, gone.b, gone.serialA, gone.serialB});
    }
    const bool known = i < open_.size() && key(open_[i].serialA, open_[i].serialB) == k;
    if (known)
      ++i;
    else
      enters.push_back({TriggerPhase::Enter, o.a, o.b, o.serialA, o.serialB});
    next.push_back({o.serialA, o.serialB, o.a, o.b});
  }
  for (; i < open_.size(); ++i) {
    const Open& gone = open_[i];
    if (Live(gone.a, gone.serialA) && Live(gone.b, gone.serialB))
      out.push_back({TriggerPhase::Exit, gone.a, gone.b, gone.serialA, gone.serialB});
  }
  out.insert(out.end(), enters.begin(), enters.end());
  for (const Open& o : next) out.push_back({TriggerPhase::Stay, o.a, o.b, o.serialA, o.serialB});
  open_ = std::move(next);
}

}  // namespace sf
