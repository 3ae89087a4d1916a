#include "game/economy/reward_spawner.h"

#include <vector>

#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"
#include "game/ui/reward_display.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(RewardSpawner, SpillsOnePickupAFrameAndEachAddsOneCoin) {
  GameHarness h;
  h.BootToGame();
  h.Seconds(3);
  RewardDisplay* display = RewardDisplay::Instance();
  ASSERT_NE(display, nullptr);
  auto activeLoot = [&] { return h.world().FindObjectsOfType<Loot>().size(); };
  const size_t before = activeLoot();
  const int coins = CoinWallet::Instance()->Coins();

  display->GetReward.Raise(10);
  EXPECT_EQ(activeLoot(), before + 1);  // the first one in the same frame
  h.Frames(4);
  EXPECT_EQ(activeLoot(), before + 5);
  h.Frames(10);
  EXPECT_EQ(activeLoot(), before + 10);

  // Each was pushed up and away; once their wait is over, each that reaches the
  // collector adds exactly one coin.
  std::vector<Loot*> spilled;
  for (Loot* loot : h.world().FindObjectsOfType<Loot>())
    if (!loot->CooldownIsEnded() && loot->transform().position().y > 0.5f) spilled.push_back(loot);
  EXPECT_EQ(spilled.size(), 10u);
  h.Seconds(2);
  GameObject* collector = h.world().Find("LootCollector");
  ASSERT_NE(collector, nullptr);
  for (Loot* loot : spilled) loot->MoveToContainer(*collector);
  EXPECT_TRUE(h.StepUntil([&] { return CoinWallet::Instance()->Coins() >= coins + 10; }, 10));
  EXPECT_EQ(CoinWallet::Instance()->Coins(), coins + 10);
}

}  // namespace
}  // namespace sf::testing
