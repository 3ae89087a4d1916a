#pragma once
// Internal to the physics module.
#include <cstdint>
#include <vector>

#include "engine/core/spatial_grid.h"
#include "engine/physics/bullet_bridge.h"

namespace sf {

// Static solids whose Bullet bounds lag behind where they are, by place: a partner or a
// query brings only those up to date that it can meet. Marks and unmarks keep a collider's
// slot in ColliderNative::staleSlot.
class StaleBounds {
 public:
  // Notes a collider (n its Bullet side) whose Bullet object now stands at centre, or its new
  // place.
  void Mark(Collider& c, ColliderNative& n, const btVector3& centre);
  void Unmark(Collider& c);
  bool empty() const { return entries_.size() == holes_; }
  // Calls fn(collider) for each one on a layer in mask that may reach into the box; fn may
  // unmark it.
  template <class F>
  void ForEachIn(const btVector3& lo, const btVector3& hi, uint32_t mask, F&& fn);

 private:
  struct Entry {
    Collider* collider;  // null once unmarked, until the slot is reused
    btVector3 centre;
    float reach;
    int layer;
  };
  struct Item {
    float x, z;
    uint32_t slot;
  };
  void Compact();
  void BuildGrid();
  // Wider ones are few (walls moved once): each box is tested against them one by one.
  static constexpr float kLargeReach = 4;

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  // Slots of entries_ by place, valid while only unmarks happened since it was built.
  SpatialGrid<Item> grid_;
  std::vector<Item> items_;
  std::vector<uint32_t> large_;
  bool gridBuilt_ = false;
  float maxReach_ = 0;
};

template <class F>
void StaleBounds::ForEachIn(const btVector3& lo, const btVector3& hi, uint32_t mask, F&& fn) {
  if (empty()) return;
  BuildGrid();
  const btVector3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const float range = std::sqrt(half.x() * half.x() + half.z() * half.z()) + maxReach_ + 1e-3f;
  auto visit = [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!e.collider || !(mask >> e.layer & 1)) return;
    btVector3 gap = lo - e.centre;
    gap.setMax(e.centre - hi);
    gap.setMax(btVector3(0, 0, 0));
    if (gap.length2() < e.reach * e.reach) fn(*e.collider);
  };
  grid_.ForEachNear(mid.x(), mid.z(), range,
                    [&](const Item& item, float, float, float) { visit(item.slot); });
  for (uint32_t slot : large_) visit(slot);
}

}  // namespace sf
