#include "engine/core/event.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf {
namespace {

struct Subscriber : Object {};

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
  Event<int, float> e;
  std::vector<std::string> calls;
  e.Subscribe(
      [&](int i, float f) { calls.push_back(fmt::format("a{}", i + static_cast<int>(f))); });
  e.Subscribe([&](int i, float) { calls.push_back(fmt::format("b{}", i)); });
  e.Raise(1, 2.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b1"}));
}

TEST(Event, RemovedDuringRaiseIsStillCalledAddedIsNot) {
  Event<> e;
  std::vector<int> calls;
  SubscriptionId second = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back(3); });
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  e.Raise();  // the removed one is gone, the added one is now present
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, SelfUnsubscribeAndNestedRaiseSeeRemoval) {
  Event<> e;
  int outer = 0, inner = 0;
  SubscriptionId self = 0;
  bool nested = false;
  self = e.Subscribe([&] {
    ++outer;
    e.Unsubscribe(self);
    if (!nested) {
      nested = true;
      e.Raise();  // started after the removal: must not call it again
    }
  });
  e.Subscribe([&] { ++inner; });
  e.Raise();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 2);
}

TEST(Event, DestroyedSubscriberIsNeverCalled) {
  Event<const std::string&> e;
  int calls = 0;
  auto owner = std::make_unique<Subscriber>();
  e.Subscribe(*owner, [&](const std::string&) { ++calls; });
  Subscriber* raw = owner.get();
  e.Subscribe([&](const std::string&) { owner.reset(); });  // destroyed mid-raise
  e.Subscribe(*raw, [&](const std::string&) { ++calls; });  // same owner, later in the list
  e.Raise("x");
  EXPECT_EQ(calls, 1);
  e.Raise("y");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, UnsubscribeAllOfOwner) {
  Event<> e;
  Subscriber a, b;
  int calls = 0;
  e.Subscribe(a, [&] { calls += 1; });
  e.Subscribe(b, [&] { calls += 10; });
  e.Subscribe(a, [&] { calls += 100; });
  e.UnsubscribeAll(a);
  e.Raise();
  EXPECT_EQ(calls, 10);
}

TEST(Event, NeverRaisedLetsGoOfDestroyedSubscribers) {
  // A long-lived event that is seldom raised, subscribed to by an object of each level.
  Event<> e;
  Subscriber stays;
  int calls = 0;
  e.Subscribe(stays, [&] { ++calls; });
  const auto held = std::make_shared<int>(0);  // held by each handler it is captured in
  for (int level = 0; level < 100; ++level) {
    Subscriber gone;
    e.Subscribe(gone, [held] {});
  }
  EXPECT_LT(held.use_count(), 10);
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
}  // namespace sf
