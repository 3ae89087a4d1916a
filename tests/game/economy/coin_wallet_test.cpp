/*
 * Checks the coin balance kept under the Coins key: a wallet reads it when created, writes changes
 * back and keeps it between zero and the int32 limit. CoinCheatsTest builds on the wallet fixture
 * and adds a small canvas to try the coin display with its cheat key and button; the last test
 * enters the cheat zone directly. Storage has to be opened, and a starting balance stored, before
 * the wallet that should read it is created.
 */
#include "game/economy/coin_wallet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/input/input.h"
#include "engine/storage/storage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/cheat_mode.h"
#include "game/economy/cheat_coin_area.h"
#include "game/ui/coin_display.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct CoinWalletTest : ::testing::Test {
  testing::TempFolder folder;
  testing::HeadlessHarness h;
  Prefs& prefs() { return h.world().Get<Storage>().prefs(); }
  // Opens storage and creates the wallet in one go, which leaves no moment to store a balance in
  // between; a test that needs one for its first wallet does the two steps itself.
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
  // 120 + 5 - 25 = 100, with one update for each of the two calls.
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
  // Row by row: 10 - 11 stops at 0; kMax - 5 + 10 and kMax + kMax stop at kMax; adding -20 to 5
  // gives 0, not -15; taking the int32 minimum, which has no positive int32 counterpart, from 0
  // gives kMax.
  for (const Case c : {Case{10, 0, 11, 0}, Case{kMax - 5, 10, 0, kMax}, Case{kMax, kMax, 0, kMax},
                       Case{5, -20, 0, 0}, Case{0, 0, std::numeric_limits<int32_t>::min(), kMax}}) {
    // Stored before the new wallet is made, so each row starts from its own value, whatever the
    // wallets of earlier rows wrote.
    prefs().SetInt("Coins", c.start);
    CoinWallet& w = h.world().CreateObject("W").AddComponent<CoinWallet>();
    // A zero leaves the call out, so each row makes exactly one call.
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

namespace sf {
namespace {

// The counter and the debug coin sources: the key and the button work only in cheat runs.
struct CoinCheatsTest : CoinWalletTest {
  CoinDisplay* display = nullptr;
  CoinWallet* wallet = nullptr;

  void Build(bool cheats) {
    h.world().Get<CheatMode>().enabled = cheats;
    h.world().Get<Storage>().Open(folder.path());
    h.world().Get<Storage>().prefs().SetInt("Coins", 7);
    h.world().Get<UiSystem>();
    GameObject& canvas = h.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    h.world().BeginConstruction();
    GameObject& counter = h.world().CreateObject("CoinCounter", &canvas.transform());
    counter.AddComponent<RectTransform>();
    GameObject& label = h.world().CreateObject("Coins", &counter.transform());
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>();
    GameObject& button = h.world().CreateObject("CheatButton", &counter.transform());
    auto& rt = button.AddComponent<RectTransform>();
    rt.sizeDelta = {200, 100};
    button.AddComponent<Image>();
    display = &counter.AddComponent<CoinDisplay>();
    display->cheatButton = &button.AddComponent<Button>();
    display->cheatActive = true;
    h.world().EndConstruction();
    wallet = &h.world().CreateObject("Wallet").AddComponent<CoinWallet>();
    // The wallet is created after the display, so the counter gets a frame to settle before a test
    // reads its text.
    h.StepFrames(1);
  }
  // Build never assigns currencyText; the display has to find the label among its children before
  // this is called.
  std::string Shown() { return display->currencyText->text; }
};

TEST_F(CoinCheatsTest, CheatRunAddsCoinsByKeyAndButton) {
  Build(true);
  EXPECT_EQ(Shown(), "7");
  h.world().Get<Input>().PressKey(Key::Space);
  h.StepFrames(3);  // held: counts once
  // The key adds 1000 to the stored 7, and the button below adds 10000 to that: 1007, then 11007.
  EXPECT_EQ(wallet->Coins(), 1007);
  ASSERT_TRUE(h.world().Get<UiSystem>().Tap("CheatButton").ok());
  h.StepFrames(1);
  EXPECT_EQ(wallet->Coins(), 11007);
  EXPECT_EQ(Shown(), "11007");
}

TEST_F(CoinCheatsTest, OrdinaryRunIgnoresTheKeyAndHidesTheButton) {
  Build(false);
  h.world().Get<Input>().PressKey(Key::Space);
  h.StepFrames(2);
  EXPECT_EQ(wallet->Coins(), 7);
  EXPECT_FALSE(display->cheatButton->gameObject().activeSelf());
  // The tap itself must fail, since the button is inactive; an unchanged balance alone would not
  // show that.
  EXPECT_FALSE(h.world().Get<UiSystem>().Tap("CheatButton").ok());
  EXPECT_EQ(wallet->Coins(), 7);
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

TEST_F(CoinWalletTest, CheatZonePaysOnlyInCheatRuns) {
  CoinWallet& wallet = MakeWallet();
  auto& zone = h.world().CreateObject("CheatZone").AddComponent<CheatCoinArea>();
  zone.OnPlayerEnter();
  EXPECT_EQ(wallet.Coins(), 0);
  // The mode is read at each entry, so the zone created while it was off pays once it is on.
  h.world().Get<CheatMode>().enabled = true;
  zone.OnPlayerEnter();
  EXPECT_EQ(wallet.Coins(), 1000);
}

}  // namespace
}  // namespace sf
