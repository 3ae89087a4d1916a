/*
 * Keeps marked colliders in numbered slots, with a grid over them that is rebuilt by the first
 * query after a mark. Unmarking only blanks a slot, so the slots held by the grid stay right even
 * in the middle of a query.
 */
#include "engine/physics/stale_bounds.h"

#include <algorithm>
#include <limits>

namespace sf {

void StaleBounds::Mark(Collider& c, ColliderNative& n, const btVector3& centre) {
  gridBuilt_ = false;
  if (n.staleSlot == UINT32_MAX) {
    // Compacting renumbers slots, so it must come after the grid is dropped above. With 10
    // entries, 5 holes are left alone and 6 trigger it.
    if (holes_ > entries_.size() / 2) Compact();
    n.staleSlot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({&c, centre, n.outline.reach, n.layer});
    return;
  }
  Entry& e = entries_[n.staleSlot];
  e.centre = centre;
  e.layer = n.layer;
}

void StaleBounds::Unmark(Collider& c) {
  ColliderNative& n = *NativeOf(c);
  if (n.staleSlot == UINT32_MAX) return;
  entries_[n.staleSlot].collider = nullptr;
  n.staleSlot = UINT32_MAX;
  ++holes_;
}

void StaleBounds::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.collider; });
  for (uint32_t slot = 0; slot < entries_.size(); ++slot)
    NativeOf(*entries_[slot].collider)->staleSlot = slot;
  holes_ = 0;
}

void StaleBounds::BuildGrid() {
  if (gridBuilt_) return;
  gridBuilt_ = true;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec2 lo(kInf), hi(-kInf);
  items_.clear();
  large_.clear();
  maxReach_ = 0;
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    const Entry& e = entries_[slot];
    if (!e.collider) continue;
    // Kept out of the grid so that one wide collider can't raise maxReach_, which widens every
    // query's range.
    if (e.reach > kLargeReach) {
      large_.push_back(slot);
      continue;
    }
    items_.push_back({e.centre.x(), e.centre.z(), slot});
    lo = glm::min(lo, Vec2(e.centre.x(), e.centre.z()));
    hi = glm::max(hi, Vec2(e.centre.x(), e.centre.z()));
    maxReach_ = std::max(maxReach_, e.reach);
  }
  grid_.SetArea(lo, hi, 4);
  grid_.Build(items_);
}

}  // namespace sf
