/*
 * Checks a component that hands out template-built objects by pool name, taking one pool through
 * growth, return and reuse in a single test. Two coins are prewarmed, three are taken, and one
 * goes back and is handed out again. Each count rests on the calls before it, so the steps can't
 * be reordered freely.
 */
#include "engine/pool/object_pools.h"

#include <gtest/gtest.h>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct Coin : Component {
  int awakes = 0, enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

TEST(ObjectPools, PrewarmTakeReturnGrowAndUnknownNames) {
  testing::HeadlessHarness h;
  h.world().templates().Register("Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
  auto& pools = h.world().CreateObject("Pools").AddComponent<ObjectPools>();
  pools.AddPool("Coin", "Coin", 2);
  EXPECT_EQ(pools.availableCount("Coin"), 2u);

  Coin* a = pools.Take<Coin>("Coin", {1, 0, 2}, kIdentity);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject().activeInHierarchy());
  EXPECT_EQ(a->awakes, 1);  // woke when first taken, not when prewarmed
  EXPECT_EQ(a->transform().position(), Vec3(1, 0, 2));
  pools.Take("Coin");
  Coin* c = pools.Take<Coin>("Coin", {}, kIdentity);  // grows
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pools.totalCount("Coin"), 3u);

  pools.Return("Coin", a->gameObject());
  pools.Return("Coin", a->gameObject());  // a second return is ignored
  EXPECT_FALSE(a->gameObject().activeSelf());
  // All three coins were out, so one accepted return leaves 1; counting the repeat would give 2.
  EXPECT_EQ(pools.availableCount("Coin"), 1u);
  EXPECT_EQ(pools.Take<Coin>("Coin", {}, kIdentity), a);
  EXPECT_EQ(a->enables, 2);

  EXPECT_EQ(pools.Take("Blood Splatter"), nullptr);
  pools.Return("Blood Splatter", a->gameObject());
  // Take and Return each log the unknown name once, hence 2.
  EXPECT_EQ(h.log().Count("Unknown pool \"Blood Splatter\""), 2u);
  h.ExpectError("Unknown pool \"Blood Splatter\"");
  h.ExpectError("Pool \"Ghost\": unknown template \"NoTemplate\"");
  pools.AddPool("Ghost", "NoTemplate", 3);
  EXPECT_FALSE(pools.HasPool("Ghost"));
}

}  // namespace
}  // namespace sf
