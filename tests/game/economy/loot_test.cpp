/*
 * Takes pickups from a pool, lets their wait run out, sends them to a collector and checks the
 * flight, the single coin each adds on arrival and the state a returned pickup is left in.
 * MoveToContainer takes effect only once the wait of about 1.5 s is over and while the pickup is
 * not already flying. The tests therefore step time first, call it, and then step frames until
 * IsPikedUp turns false.
 */
#include "game/economy/loot.h"

#include <gtest/gtest.h>

#include "engine/pool/object_pools.h"
#include "engine/storage/storage.h"
#include "game/economy/coin_wallet.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct LootTest : ::testing::Test {
  testing::TempFolder folder;
  testing::HeadlessHarness h;
  ObjectPools* pools = nullptr;
  CoinWallet* wallet = nullptr;
  GameObject* collector = nullptr;

  void SetUp() override {
    h.world().Get<Storage>().Open(folder.path());
    // The pool refers to this template by name, so it is registered before AddPool.
    h.world().templates().Register("Loot", [](GameObject& root) { root.AddComponent<Loot>(); });
    wallet = &h.world().CreateObject("Wallet").AddComponent<CoinWallet>();
    pools = &h.world().CreateObject("Pools").AddComponent<ObjectPools>();
    pools->AddPool("Loot", "Loot", 4);
    collector = &h.world().CreateObject("Collector");
    collector->transform().SetPosition({10, 0, 0});
  }
  Loot& Spawn(Vec3 at) { return *pools->Take<Loot>("Loot", at, kIdentity); }
};

TEST_F(LootTest, WaitsBeforeItCanBeCollected) {
  Loot& loot = Spawn({0, 0, 0});
  // 1.4 s is just too short and 1.55 s just long enough, which pins the length of the wait from
  // both sides.
  h.StepSeconds(1.4);
  loot.MoveToContainer(*collector);
  EXPECT_FALSE(loot.IsPikedUp());
  h.StepSeconds(0.15);
  EXPECT_TRUE(loot.CooldownIsEnded());
  loot.MoveToContainer(*collector);
  EXPECT_TRUE(loot.IsPikedUp());
}

TEST_F(LootTest, FliesInAnArcAddsOneCoinAndReturnsToItsPool) {
  Loot& loot = Spawn({0, 0, 0});
  h.StepSeconds(1.6);
  loot.MoveToContainer(*collector);
  float highest = 0;
  int frames = 0;
  while (loot.IsPikedUp() && frames < 600) {
    highest = std::max(highest, loot.transform().position().y);
    // The coin is added on arrival, not on pickup, so the balance stays 0 for the whole flight.
    EXPECT_EQ(wallet->Coins(), 0);
    h.StepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(highest, loot.angle, 0.1f);  // the arc's top is `angle` high
  EXPECT_EQ(wallet->Coins(), 1);
  EXPECT_FALSE(loot.gameObject().activeSelf());
  // All four objects given to AddPool are free again, so the flight has returned the one it used.
  EXPECT_EQ(pools->availableCount("Loot"), 4u);
  EXPECT_FALSE(loot.CooldownIsEnded());
  EXPECT_EQ(loot.Progress(), 0);
  // A 10-unit flight that starts at 5 u/s and gains 0.5 u/s a frame lasts about 0.6 s.
  EXPECT_GT(frames, 25);
  EXPECT_LT(frames, 45);
}

TEST_F(LootTest, ChasesAMovingCollectorAndIgnoresFurtherContacts) {
  Loot& loot = Spawn({0, 0, 0});
  h.StepSeconds(1.6);
  loot.MoveToContainer(*collector);
  GameObject& other = h.world().CreateObject("Other");
  h.StepFrames(5);
  loot.MoveToContainer(other);  // already flying: ignored
  collector->transform().SetPosition({0, 0, 20});
  Vec3 last{0};
  while (loot.IsPikedUp()) {
    // Read before the step, because the step that ends the flight also returns the pickup to its
    // pool. The value kept is thus one frame short of arrival, hence the wide bound of 2.5 units.
    last = loot.transform().position();
    h.StepFrames(1);
  }
  EXPECT_LT(Distance(last, collector->transform().position()), 2.5f);
  EXPECT_EQ(wallet->Coins(), 1);
}

TEST_F(LootTest, ZeroDistanceEndsAtOnceAndReuseStartsAfresh) {
  // Spawned on the collector itself: with no distance to cover, there is nothing to measure
  // progress against, and the flight must end in the next frame.
  Loot& loot = Spawn(collector->transform().position());
  h.StepSeconds(1.6);
  loot.MoveToContainer(*collector);
  h.StepFrames(1);
  EXPECT_EQ(wallet->Coins(), 1);

  // The same object taken again waits again and flies at the start speed.
  Loot& again = Spawn({0, 0, 0});
  // Of the four free objects the pool hands out the one just returned, which makes this a test of
  // reuse.
  EXPECT_EQ(&again, &loot);
  again.MoveToContainer(*collector);
  EXPECT_FALSE(again.IsPikedUp());
  h.StepSeconds(1.6);
  again.MoveToContainer(*collector);
  int frames = 0;
  while (again.IsPikedUp()) {
    h.StepFrames(1);
    ++frames;
  }
  EXPECT_GT(frames, 25);
  EXPECT_EQ(wallet->Coins(), 2);
}

TEST_F(LootTest, ManyPickupsAddOneCoinEach) {
  // Thirty pickups from a pool set up with four, so it has to grow; the integer division lays them
  // out in six rows of five.
  for (int i = 0; i < 30; ++i) Spawn({static_cast<float>(i % 5), 0, static_cast<float>(i / 5)});
  h.StepSeconds(1.6);
  for (Loot* l : h.world().FindObjectsOfType<Loot>()) l->MoveToContainer(*collector);
  h.StepSeconds(2);
  EXPECT_EQ(wallet->Coins(), 30);
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("Coins"), 30);
}

}  // namespace
}  // namespace sf
