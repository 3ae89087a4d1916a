#include "game/economy/coin_wallet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/storage.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct CoinWalletTest : ::testing::Test {
  testing::TempFolder folder;
  testing::HeadlessHarness h;
  Prefs& prefs() { return h.world().Get<Storage>().prefs(); }
  CoinWallet& MakeWallet() {
    h.world().Get<Storage>().Open(folder.path());
    return h.world().CreateObject("Wallet").AddComponent<CoinWallet>();
  }
};

TEST_F(CoinWalletTest, StartsFromTheStoredBalanceAndStoresEveryChange) {
  h.world().Get<Storage>().Open(folder.path());
  prefs().SetInt("Coins", 120);
  CoinWallet& wallet = h.world().CreateObject("Wallet").AddComponent<CoinWallet>();
  int updates = 0;
  wallet.UpdateCoinsValue.Subscribe([&] { ++updates; });
  EXPECT_EQ(wallet.Coins(), 120);
  wallet.AddCoinToStorage(5);
  wallet.GetCoinFromStorage(25);
  EXPECT_EQ(wallet.Coins(), 100);
  EXPECT_EQ(prefs().GetInt("Coins"), 100);
  EXPECT_EQ(updates, 2);
}

TEST_F(CoinWalletTest, BalanceStaysBetweenZeroAndTheLimit) {
  CoinWallet& wallet = MakeWallet();
  EXPECT_EQ(wallet.Coins(), 0);  // no stored key
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t start, add, take, expected;
  };
  for (const Case c : {Case{10, 0, 11, 0}, Case{kMax - 5, 10, 0, kMax}, Case{kMax, kMax, 0, kMax},
                       Case{5, -20, 0, 0}, Case{0, 0, std::numeric_limits<int32_t>::min(), kMax}}) {
    prefs().SetInt("Coins", c.start);
    CoinWallet& w = h.world().CreateObject("W").AddComponent<CoinWallet>();
    if (c.add) w.AddCoinToStorage(c.add);
    if (c.take) w.GetCoinFromStorage(c.take);
    EXPECT_EQ(w.Coins(), c.expected) << c.start << " +" << c.add << " -" << c.take;
    EXPECT_EQ(prefs().GetInt("Coins"), c.expected);
  }
}

TEST_F(CoinWalletTest, DamagedNegativeStoredBalanceReadsAsZero) {
  h.world().Get<Storage>().Open(folder.path());
  prefs().SetInt("Coins", -40);
  EXPECT_EQ(h.world().CreateObject("Wallet").AddComponent<CoinWallet>().Coins(), 0);
}

}  // namespace
}  // namespace sf
