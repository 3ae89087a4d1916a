#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace sf {

using SubscriptionId = uint64_t;

// Multicast callback raised synchronously in subscription order. A raise calls the
// subscribers present when it starts: one removed during the raise is still called in it,
// one added is not; a subscriber whose owner was destroyed is never called.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  SubscriptionId Subscribe(Fn fn) { return Add(std::move(fn), Handle{}, false); }
  SubscriptionId Subscribe(const Object& owner, Fn fn) {
    return Add(std::move(fn), owner.handle(), true);
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& e : entries_)
      if (e.id == id) MarkRemoved(e);
    Compact();
  }
  void UnsubscribeAll(const Object& owner) {
    for (auto& e : entries_)
      if (e.owned && e.owner == owner.handle()) MarkRemoved(e);
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) MarkRemoved(e);
    Compact();
  }

  void Raise(Args... args) {
    const size_t count = entries_.size();
    const uint64_t started = ++clock_;
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      // Index access: subscribers may add to the list while we walk it.
      const Entry& e = entries_[i];
      if ((e.removedAt != 0 && e.removedAt < started) || (e.owned && !IsAlive(e.owner))) continue;
      Fn fn = e.fn;  // a copy: the handler may unsubscribe itself
      fn(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
      if (e.removedAt == 0 && (!e.owned || IsAlive(e.owner))) ++n;
    return n;
  }

 private:
  struct Entry {
    SubscriptionId id;
    Fn fn;
    Handle owner;
    bool owned;
    uint64_t removedAt = 0;  // clock tick of the removal; 0 while subscribed
  };

  SubscriptionId Add(Fn fn, Handle owner, bool owned) {
    // An event that is seldom raised outlives the owners of many subscriptions (one per
    // level loaded): theirs go before the list grows.
    if (entries_.size() == entries_.capacity()) Compact();
    entries_.push_back({++nextId_, std::move(fn), owner, owned});
    return nextId_;
  }
  void MarkRemoved(Entry& e) {
    if (e.removedAt == 0) e.removedAt = ++clock_;
  }
  void Compact() {
    if (raising_) return;
    std::erase_if(entries_, [](const Entry& e) {
      return e.removedAt != 0 || (e.owned && !IsAlive(e.owner));
    });
  }

  std::vector<Entry> entries_;
  SubscriptionId nextId_ = 0;
  uint64_t clock_ = 0;
  int raising_ = 0;
};

}  // namespace sf
