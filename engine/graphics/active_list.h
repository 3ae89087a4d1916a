#pragma once
#include <cstddef>
#include <vector>

namespace sf {

// The enabled members of one kind, with O(1) removal. T keeps its index in `activeSlot_`
// (-1 while not listed) and befriends this class.
template <class T>
class ActiveList {
 public:
  void Add(T& item) {
    if (item.activeSlot_ >= 0) return;
    item.activeSlot_ = static_cast<int>(items_.size());
    items_.push_back(&item);
  }
  void Remove(T& item) {
    if (item.activeSlot_ < 0) return;
    const auto slot = static_cast<std::size_t>(item.activeSlot_);
    items_[slot] = items_.back();
    items_[slot]->activeSlot_ = static_cast<int>(slot);
    items_.pop_back();
    item.activeSlot_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace sf
