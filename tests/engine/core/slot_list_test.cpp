/*
 * Checks a list whose members store their own place in it, found through a function given to the
 * constructor. It keeps the order of adding through removals, and allows members to come and go
 * during a walk.
 */
#include "engine/core/slot_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf {
namespace {

struct Member {
  int id = 0;
  // Written by the list; -1 means not listed.
  int slot = -1;
};
int& SlotOf(Member& m) { return m.slot; }

// Reads the order with a walk of its own, so it must not be called from inside another walk.
std::vector<int> Ids(SlotList<Member>& list) {
  std::vector<int> ids;
  list.ForEach([&](Member& m) { ids.push_back(m.id); });
  return ids;
}

TEST(SlotList, KeepsAddOrderThroughRemovalsAndWalks) {
  std::vector<Member> members(6);
  for (int i = 0; i < 6; ++i) members[i].id = i;
  SlotList<Member> list(&SlotOf);
  for (Member& m : members) list.Add(m);
  list.Remove(members[1]);
  list.Remove(members[1]);  // not listed: nothing happens
  list.Remove(members[4]);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3, 5}));
  // A member that returns goes to the end, not to its old place.
  list.Add(members[1]);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3, 5, 1}));
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(members[4].slot, -1);
}

TEST(SlotList, AWalkSkipsWhatLeavesAndLeavesWhatComesForTheNext) {
  std::vector<Member> members(4);
  for (int i = 0; i < 4; ++i) members[i].id = i;
  SlotList<Member> list(&SlotOf);
  for (int i = 0; i < 3; ++i) list.Add(members[i]);
  std::vector<int> seen;
  list.ForEach([&](Member& m) {
    seen.push_back(m.id);
    if (m.id == 0) {
      list.Remove(members[0]);  // itself
      list.Remove(members[2]);  // one still ahead
      list.Add(members[3]);
    }
  });
  // Member 2 left before its turn, and member 3 came too late for this walk.
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  // Members 0 and 2 left holes; once these close, 1 moves to slot 0 and 3 to slot 1.
  EXPECT_EQ(members[3].slot, 1);  // the holes are closed
}

#ifndef NDEBUG
using SlotListDeathTest = ::testing::Test;

TEST_F(SlotListDeathTest, MisuseStopsWithAMessage) {
  Member a, b;
  SlotList<Member> list(&SlotOf), other(&SlotOf);
  list.Add(a);
  // Runs in a child process, so the list here still holds a just once.
  EXPECT_DEATH(list.Add(a), "a member is added twice");
  other.Add(b);
  EXPECT_DEATH(list.Remove(b), "belongs to another list");
  EXPECT_DEATH(list.ForEach([&](Member&) { list.ForEach([](Member&) {}); }),
               "a walk started inside a walk");
}
#endif

}  // namespace
}  // namespace sf
