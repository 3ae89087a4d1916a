/*
 * The upgrade window is played through taps on named buttons, and each purchase is checked in the
 * coins, levels, prices and labels. Boot comes first in each test, since it chooses the advert
 * outcome, starts the game and fills in panel and wallet. A tap buys at once when the coins
 * suffice and starts an advert when they don't. The small readers look objects up by name on each
 * call and so give the labels as they are at that moment.
 */
#include "game/ui/upgrade_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/upgrade_panel.h"
#include "game/ui/base_upgrade_button.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The upgrade window open on level 2, as a player sees it.
class UpgradeBarTest : public ::testing::Test {
 protected:
  void Boot(AdOutcome ads = AdOutcome::Watch) {
    h.options().level = 2;
    h.options().ads = ads;
    h.BootToGame();
    panel = UpgradePanel::Instance();
    wallet = CoinWallet::Instance();
    ASSERT_TRUE(panel && wallet);
    h.world().FindObjectOfType<WindowManager>()->OpenWindow(WindowType::Upgrade, true);
    h.Frames(1);
  }
  BaseUpgradeButton& Button(const std::string& name) {
    GameObject* go = h.world().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<BaseUpgradeButton>();
  }
  // The label of the one look shown on the button.
  std::string ButtonText(const std::string& name) {
    BaseUpgradeButton& b = Button(name);
    std::string shown;
    // Joins the labels of all active looks instead of stopping at the first, so two looks shown
    // together would read "10Watch" and fail the comparison.
    for (GameObject* look : {b.standardState.Get(), b.adsState.Get(), b.maxState.Get()})
      if (look->activeSelf()) shown += look->GetComponentInChildren<Text>()->text;
    return shown;
  }
  std::string PriceText(const std::string& name) { return Button(name).priseText.Get()->text; }
  std::string LevelText(const std::string& direction) {
    return h.world().Find(direction + "Level Text")->GetComponent<Text>()->text;
  }
  ButtonState State(const std::string& name) { return Button(name).GetButtonState(); }
  UpgradeBar& Bar(const std::string& direction) {
    return *h.world().Find(direction + "UpgradeBar")->GetComponent<UpgradeBar>();
  }

  GameHarness h;
  UpgradePanel* panel = nullptr;
  CoinWallet* wallet = nullptr;
  // A restart is seen only through its log line, so this text must match what the game writes, or
  // the count stays at 0.
  int Restarts() { return h.log().Count("[PopUpManager] Restart Cooldown"); }
};

TEST_F(UpgradeBarTest, AFreshGameShowsLevelOneAtTenCoinsAndTheAdvertWithoutCoins) {
  Boot();
  for (const char* direction : {"Health", "Damage", "Speed"}) {
    SCOPED_TRACE(direction);
    EXPECT_EQ(LevelText(direction), std::string(direction) == "Damage" ? "1/4" : "1/3");
    EXPECT_EQ(ButtonText(std::string(direction) + "UpButton"), "Watch");
    EXPECT_EQ(PriceText(std::string(direction) + "UpButton"), "10");
  }
  // Exactly the price: 10 coins are enough, and the buttons change their look without a tap or a
  // further frame.
  wallet->AddCoinToStorage(10);
  EXPECT_EQ(ButtonText("HealthUpButton"), "10");
  EXPECT_EQ(State("SpeedUpButton"), ButtonState::Standard);
}

TEST_F(UpgradeBarTest, CoinsBuyLevelsUpToTheTopWhereTheButtonReadsMax) {
  Boot();
  wallet->AddCoinToStorage(500);
  ASSERT_TRUE(h.Tap("HealthUpButton").ok());
  // The first level costs 10 (500 - 10 = 490) and the second 100 (490 - 100 = 390).
  EXPECT_EQ(wallet->Coins(), 490);
  EXPECT_EQ(LevelText("Health"), "2/3");
  EXPECT_EQ(ButtonText("HealthUpButton"), "100");
  ASSERT_TRUE(h.Tap("HealthUpButton").ok());
  EXPECT_EQ(wallet->Coins(), 390);
  EXPECT_EQ(LevelText("Health"), "MAX");
  EXPECT_EQ(ButtonText("HealthUpButton"), "MAX");
  // The button still takes the tap at the top level, but no coins go and the level stays 3.
  ASSERT_TRUE(h.Tap("HealthUpButton").ok());
  EXPECT_EQ(wallet->Coins(), 390);
  EXPECT_EQ(panel->healthStats.level, 3);
  // Each direction has its own price: two health levels leave speed at 10.
  EXPECT_EQ(ButtonText("SpeedUpButton"), "10");
  EXPECT_EQ(Restarts(), 0);
}

TEST_F(UpgradeBarTest, AWatchedAdvertBuysALevelAndRestartsTheOfferCooldown) {
  Boot();
  ASSERT_TRUE(h.Tap("DamageUpButton").ok());
  EXPECT_EQ(panel->damageStats.level, 1);  // while the advert plays
  h.Seconds(6);
  EXPECT_EQ(panel->damageStats.level, 2);
  EXPECT_EQ(LevelText("Damage"), "2/4");
  // The advert paid for the level and the wallet is still empty, so the next level is offered for
  // an advert too.
  EXPECT_EQ(ButtonText("DamageUpButton"), "Watch");
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(Restarts(), 1);
}

// Level, price and cooldown all depend on the advert being watched to its end, not on its being
// started.
TEST_F(UpgradeBarTest, AnAdvertNotWatchedToTheEndChangesNothing) {
  Boot(AdOutcome::CloseEarly);
  ASSERT_TRUE(h.Tap("SpeedUpButton").ok());
  h.Seconds(6);
  EXPECT_EQ(panel->speedStats.level, 1);
  EXPECT_EQ(panel->speedStats.prise, 10);
  EXPECT_EQ(Restarts(), 0);
}

// The first finished advert takes health from 2 to 3, and the second finds no level left. So
// upgradesCount is 2, for the steps 1 to 2 and 2 to 3, while the cooldown restarts for each
// advert.
TEST_F(UpgradeBarTest, TwoAdvertsEndingAtTheLastLevelBuyOnlyThatLevel) {
  Boot();
  panel->TryUpgrade(UpgradeType::Health);  // 2 of 3: one level left
  Bar("Health").OnFinishAds(true);
  Bar("Health").OnFinishAds(true);
  EXPECT_EQ(panel->healthStats.level, 3);
  EXPECT_EQ(panel->healthStats.upgradesCount, 2);
  EXPECT_EQ(panel->healthStats.prise, 120);
  EXPECT_EQ(ButtonText("HealthUpButton"), "MAX");
  EXPECT_EQ(Restarts(), 2);  // both adverts were watched
}

TEST_F(UpgradeBarTest, ATierChangeShowsLevelOneAgainAtTheLastPrice) {
  Boot();
  // Just the price of two speed levels, 10 + 100, which leaves the wallet empty.
  wallet->AddCoinToStorage(110);
  ASSERT_TRUE(h.Tap("SpeedUpButton").ok());
  ASSERT_TRUE(h.Tap("SpeedUpButton").ok());
  EXPECT_EQ(LevelText("Speed"), "MAX");
  panel->ChangeTier(2);
  EXPECT_EQ(LevelText("Speed"), "1/3");
  // The level starts over but the price does not: 0 coins against 120 gives the advert look.
  EXPECT_EQ(ButtonText("SpeedUpButton"), "Watch");
  EXPECT_EQ(PriceText("SpeedUpButton"), "120");
}

}  // namespace
}  // namespace sf::testing
