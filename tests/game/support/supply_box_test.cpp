/*
 * Follows a supply crate from its drop above the player through fall, opening and pickup to its
 * return to the pool. Tests call Drop for a crate near the player or DropAway for one out of
 * reach, then move it onto the player to trigger the pickup. The pool hands out the same crate
 * again, so what one drop leaves behind can show in the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/pool/object_pools.h"
#include "game/templates/supply_box_template.h"
#include "tests/game/ui/supply_harness.h"

namespace sf::testing {
namespace {

struct SupplyBoxTest : ::testing::Test, SupplyHarness {
  SupplyBox& Drop() {
    supply->SpawnGoldForce();
    SupplyBox* crate = Crate();
    EXPECT_TRUE(crate);
    return *crate;
  }
  // Dropped where the tank cannot touch it.
  SupplyBox& DropAway() {
    SupplyBox& crate = Drop();
    // Starting the fall again from 40 units to the side keeps the player from picking the crate up
    // before the test wants it.
    crate.FallRoutine(PlayerAt() + Vec3(40, 0, 0));
    return crate;
  }
  bool Opens(SupplyBox& crate) {
    // While the animator blends, the current state is still the old one and Open is the next, so
    // both are checked.
    const Animator& animator = *crate.GetComponent<Animator>();
    return animator.GetCurrentStateInfo(0).IsName("Open") ||
           animator.GetNextStateInfo(0).IsName("Open");
  }
  ObjectPools& Pools() { return *h.world().FindObjectOfType<ObjectPools>(); }
};

TEST_F(SupplyBoxTest, TheCrateStartsFiftyUpOnTheDiagonalThroughThePlayer) {
  Boot();
  std::set<float> offsets;
  // The offset is a whole number from -10 to 9, equal on x and z. That makes 20 possible values,
  // and 40 drops should show more than five of them.
  for (int i = 0; i < 40; ++i) {
    const Vec3 player = PlayerAt();
    SupplyBox& crate = Drop();
    const Vec3 at = crate.transform().position();
    EXPECT_FLOAT_EQ(crate.StartPos.y, 50);
    const float dx = crate.StartPos.x - player.x, dz = crate.StartPos.z - player.z;
    EXPECT_FLOAT_EQ(dx, dz);
    EXPECT_GE(dx, -10);
    EXPECT_LE(dx, 9);
    EXPECT_EQ(dx, std::round(dx));
    EXPECT_NEAR(at.x, crate.StartPos.x, 1e-4f);
    EXPECT_LE(at.y, 50);
    offsets.insert(dx);
    // The crate goes back by hand because nobody picks it up, and the next drop needs it in the
    // pool.
    Pools().Return(supply_scene::SUPPLY_BOX_POOL, crate.gameObject());
  }
  EXPECT_GT(offsets.size(), 5u);
}

TEST_F(SupplyBoxTest, TheCrateFallsAtTwentyAndOpensWhereItLands) {
  // At speed 20 a frame of 0.02 s moves the crate 0.4, less than the half unit within which it
  // stops, so it cannot step over its landing height.
  h.options().frameDt = 0.02;
  Boot();
  SupplyBox& crate = DropAway();
  const Vec3 start = crate.StartPos;
  h.Seconds(1);
  EXPECT_NEAR(crate.transform().position().y, 30, 0.5f);
  EXPECT_NEAR(crate.transform().position().x, start.x, 1e-4f);
  EXPECT_FALSE(Opens(crate));
  // From 50 down to 1.5 takes 48.5 / 20 = 2.425 s, so the crate has landed by the 2.5 s reached
  // here.
  h.Seconds(1.5);
  // It stops as it comes within half a unit of its landing height.
  const Vec3 landed = crate.transform().position();
  EXPECT_NEAR(landed.y, 1, 0.5f);
  EXPECT_EQ(Vec2(landed.x, landed.z), Vec2(start.x, start.z));
  EXPECT_TRUE(Opens(crate));
  h.Seconds(3);
  EXPECT_EQ(crate.transform().position(), landed);
}

TEST_F(SupplyBoxTest, TouchingTheCratePaysItsCoinsOnceAndReturnsIt) {
  Boot();
  SetCoins(7);
  SetPrices(60, 60, 60);
  SupplyBox& crate = DropAway();
  h.Seconds(3);
  ASSERT_TRUE(Opens(crate));
  const size_t effects = Pools().availableCount(supply_scene::GET_FX_POOL);
  crate.transform().SetPosition(PlayerAt());
  h.Frames(3);
  // With the three prices at 60 the crate pays 120, giving 127. The same sum ten frames later
  // shows that the contact pays once.
  EXPECT_EQ(Wallet().Coins(), 7 + 120);
  EXPECT_FALSE(Crate());
  EXPECT_EQ(Pools().availableCount(supply_scene::GET_FX_POOL) + 1, effects);  // the sparkle
  h.Frames(10);
  EXPECT_EQ(Wallet().Coins(), 7 + 120);
}

TEST_F(SupplyBoxTest, ACrateCanBeTakenWhileItFallsAndComesBackShut) {
  Boot();
  SetCoins(0);
  SupplyBox& crate = DropAway();
  h.Seconds(3);
  ASSERT_TRUE(Opens(crate));
  crate.transform().SetPosition(PlayerAt());
  h.Frames(3);
  ASSERT_FALSE(Crate());
  EXPECT_EQ(Wallet().Coins(), 100);

  SupplyBox& again = DropAway();
  EXPECT_EQ(&again, &crate);  // the pool's one crate
  // The crate went back to the pool while open, so its animation has to be reset when it is
  // dropped again.
  EXPECT_FALSE(Opens(again));
  h.Seconds(1);
  // After 1 s it should be near 30; this makes sure that the second pickup really happens in the
  // air.
  ASSERT_GT(again.transform().position().y, 20);
  again.transform().SetPosition(PlayerAt());  // caught in the air
  h.Frames(3);
  EXPECT_FALSE(Crate());
  EXPECT_EQ(Wallet().Coins(), 200);
}

}  // namespace
}  // namespace sf::testing
