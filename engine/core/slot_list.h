#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/prefetch.h"

namespace sf {

// Members of one kind in the order they were added, with O(1) removal. Each member keeps
// its index in the int that `slotOf` names (-1 while it is not listed). A removal during a
// walk leaves a hole that the walk's end closes; members added during a walk wait for the
// next one. Walks that may change the list do not nest.
template <class T>
class SlotList {
 public:
  using SlotOf = int& (*)(T&);
  explicit SlotList(SlotOf slotOf) : slotOf_(slotOf) {}
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;

  void Add(T& item) {
    int& slot = slotOf_(item);
    SF_CHECK_OR_RETURN(slot < 0, , "Slot list: a member is added twice");
    slot = static_cast<int>(items_.size());
    items_.push_back(&item);
  }
  // Nothing happens for an item that is not listed.
  void Remove(T& item) {
    int& slot = slotOf_(item);
    if (slot < 0) return;
    SF_CHECK_OR_RETURN(static_cast<size_t>(slot) < items_.size() && items_[slot] == &item, ,
                       "Slot list: a member's slot belongs to another list");
    items_[slot] = nullptr;
    slot = -1;
    ++holes_;
    if (!walking_ && holes_ * 2 > items_.size()) Compact();
  }
  size_t size() const { return items_.size() - holes_; }

  // Calls f(T&) for every member listed when the walk starts and still listed.
  template <class F>
  void ForEach(F&& f) {
    Walk(f, 0, [](T*, int) {});
  }
  // The same walk, asking for what f will read of the members ahead in the stages of
  // PrefetchAhead: stage(member or null, s).
  template <class F, class Stage>
  void ForEachPrefetched(F&& f, int stages, Stage stage) {
    Walk(f, stages, stage);
  }
  // A walk that neither adds nor removes; it may run inside another walk.
  template <class F>
  void ForEach(F&& f) const {
    for (T* item : items_)
      if (item) f(*item);
  }

 private:
  template <class F, class Stage>
  void Walk(F& f, int stages, Stage stage) {
    SF_CHECK_OR_RETURN(!walking_, , "Slot list: a walk started inside a walk");
    walking_ = true;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      PrefetchAhead(std::span(items_.data(), count), i, stages, stage);
      if (T* item = items_[i]) f(*item);
    }
    walking_ = false;
    if (holes_ > 0) Compact();
  }
  void Compact() {
    size_t out = 0;
    for (T* item : items_) {
      if (!item) continue;
      slotOf_(*item) = static_cast<int>(out);
      items_[out++] = item;
    }
    items_.resize(out);
    holes_ = 0;
  }

  SlotOf slotOf_;
  std::vector<T*> items_;  // null where a member left
  size_t holes_ = 0;
  bool walking_ = false;
};

}  // namespace sf
