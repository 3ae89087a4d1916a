#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/services/desktop_ad_service.h"
#include "game/autoplay/autoplay_session.h"
#include "game/autoplay/visible_view.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"
#include "game/economy/tier_handler.h"
#include "game/economy/tier_mesh_swapper.h"
#include "game/economy/upgrade_panel.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/support/supply_box.h"
#include "game/support/support_tank_group.h"
#include "game/ui/supply_button.h"
#include "game/ui/support_button.h"
#include "game/ui/support_pop_up.h"
#include "tests/game/fixture_content.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The autoplay's own three small levels as the catalogue: a base with coins lying about and
// one barrack to build, and two lone enemy soldiers beyond.
class AutoplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    content_.SetLevel("levels.json", Json::parse(R"({"levels": ["autoplay_1.json",
                                                     "autoplay_2.json", "autoplay_3.json"]})"));
    h_.options().contentFolder = content_.path();
    h_.options().cheats = false;
  }
  // Boots on the first level, after `edit` has changed it.
  void Boot(const std::function<void(Json&)>& edit = {}) {
    if (edit) {
      Json level = content_.Level("autoplay_1.json");
      edit(level);
      content_.SetLevel("autoplay_1.json", level);
    }
    h_.BootToGame();
  }
  // Plays until `done` holds or `seconds` of game time have passed; whether it held.
  bool PlayUntil(AutoplaySession& session, const std::function<bool()>& done, double seconds) {
    const double end = h_.world().clock().time() + seconds;
    while (!done() && h_.world().clock().time() < end) {
      session.BeforeFrame();
      h_.world().Frame();
      session.AfterFrame(0);
    }
    return done();
  }
  static constexpr int LEVEL_COINS = 12;  // the coins lying about the first level
  static int Level(UpgradeType type) { return UpgradePanel::Instance()->GetStatsForUI(type).level; }
  PlayerLive& Tank() { return *h_.world().FindObjectOfType<PlayerController>()->GetPlayerLive(); }

  FixtureContent content_;
  GameHarness h_;
};

TEST_F(AutoplayFixture, TheViewHoldsWhatIsDrawn) {
  Boot();
  h_.Seconds(2);  // the coins have settled on the floor
  VisibleView view = Look(h_.world());
  ASSERT_TRUE(view.self);
  EXPECT_EQ(view.coinPickups.size(), static_cast<size_t>(LEVEL_COINS));
  ASSERT_EQ(view.buildSpots.size(), 1u);
  EXPECT_TRUE(view.upgradeSpots.empty()) << "no barrack stands yet";
  EXPECT_EQ(view.enemies.size(), 2u);
  EXPECT_TRUE(view.army.empty());
  ASSERT_TRUE(view.battleZone);
  EXPECT_TRUE(view.battleZoneWaiting);
  EXPECT_EQ(view.coins, 0);
  for (const SeenButton& b : view.buttons) EXPECT_NE(b.label, "+") << "the cheat button is off";

  // A coin that is not drawn is not seen.
  h_.world().FindObjectOfType<Loot>()->gameObject().SetActive(false);
  EXPECT_EQ(Look(h_.world()).coinPickups.size(), static_cast<size_t>(LEVEL_COINS - 1));
}

// From a fresh data folder, the first level as a new player meets it, then the next one
// after pressing the win window's buttons.
TEST_F(AutoplayFixture, WinsTheFixtureLevelsWithinTheirTime) {
  Boot();
  std::vector<std::string> lines;
  AutoplaySession session(h_.world(), 2, 120,
                          [&](const std::string& line) { lines.push_back(line); });
  PlayUntil(
      session, [&] { return session.Done(); }, 300);
  const auto& runs = session.runs().runs();
  ASSERT_EQ(runs.size(), 2u) << session.player().intent();
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].level, static_cast<int>(i) + 1);
    EXPECT_EQ(runs[i].result, "win") << lines[i];
    EXPECT_LT(runs[i].endTime - runs[i].startTime, 90) << lines[i];
    const RunFigures& f = session.figures()[i];
    EXPECT_EQ(f.enemiesKilled, 2) << lines[i];
    EXPECT_GE(f.unitsProduced, 1) << lines[i];
    // The coins lying on the base and the ones the two soldiers drop, and nothing from a
    // cheat; the barrack's price paid out of them.
    EXPECT_LE(f.coinsEarned, 12 + 2 * 3) << lines[i];
    EXPECT_GE(f.coinsSpent, i == 0 ? 12 : 1) << lines[i];
  }
  EXPECT_NE(lines[0].find("level 1: win"), std::string::npos) << lines[0];
}

// The tank destroyed twice: the first time it takes the bonus life the window offers, the
// second time it answers the result windows and plays the same level again.
TEST_F(AutoplayFixture, AnswersTheLossWindowsAndPlaysTheLevelAgain) {
  Boot();
  AutoplaySession session(h_.world(), 0, 120, nullptr);
  const auto destroyTank = [&] {
    h_.world().FindObjectOfType<PlayerController>()->GetPlayerLive()->SetHealth(0);
  };
  const auto state = [] { return GameStateHandler::Instance()->GetGameState(); };
  PlayUntil(
      session, [] { return false; }, 5);  // out on the base
  destroyTank();
  ASSERT_EQ(state(), GameState::Lose);
  ASSERT_TRUE(PlayUntil(
      session, [&] { return state() == GameState::Game; }, 30))
      << "the bonus life was not taken: " << session.player().intent();
  const auto& runs = session.runs().runs();
  ASSERT_EQ(runs.size(), 1u) << "the run went on with the bonus life";
  EXPECT_FALSE(runs[0].ended);
  destroyTank();
  ASSERT_TRUE(PlayUntil(
      session, [&] { return runs.size() == 2; }, 30))
      << "the level was not played again: " << session.player().intent();
  EXPECT_EQ(runs[0].result, "lose");
  EXPECT_EQ(runs[1].level, runs[0].level);
}

// A barrack dearer than every coin on the base: what it has is paid in, and then the tank
// goes out alone, stops short of the enemies, inside its turret's reach and out of a
// soldier's, and its guns win the level.
TEST_F(AutoplayFixture, WithNothingToDoAtHomeTheTankWinsAlone) {
  Boot([](Json& level) { level["buildSpots"][0]["prise"] = 500; });
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  PlayUntil(
      session, [&] { return session.Done(); }, 150);
  const auto& runs = session.runs().runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].result, "win") << session.player().intent();
  ASSERT_EQ(session.figures().size(), 1u);
  const RunFigures& f = session.figures()[0];
  EXPECT_EQ(f.unitsProduced, 0);
  EXPECT_EQ(f.enemiesKilled, 2);
  EXPECT_GE(f.coinsSpent, 12) << "the coins on the base went into the barrack";
  EXPECT_EQ(Tank().Health(), Tank().FullHealth()) << "no enemy soldier reached the tank";
}

TEST_F(AutoplayFixture, TheViewHoldsTheZonesAndTheCountdown) {
  Boot([](Json& level) { level["timeLimit"] = 65; });
  const VisibleView view = Look(h_.world());
  ASSERT_TRUE(view.upgradeArea);
  EXPECT_NEAR(view.upgradeArea->center.x, -14, 0.01f);
  EXPECT_NEAR(view.upgradeArea->center.z, -40, 0.01f);
  EXPECT_GT(view.upgradeArea->radius, 1.5f) << "the ring around the 4 m box";
  EXPECT_LT(view.upgradeArea->radius, 4);
  ASSERT_TRUE(view.healArea);
  EXPECT_NEAR(view.healArea->center.x, 12, 0.01f);
  EXPECT_EQ(view.secondsLeft, 65) << "1:5";
  EXPECT_TRUE(view.upgradeBars.empty()) << "the window is closed";
  EXPECT_FALSE(view.upgradeGauge);
  h_.Seconds(2.2);
  EXPECT_EQ(Look(h_.world()).secondsLeft, 63);
}

// With 30 coins and the 12 lying on the base it builds the barrack, then buys each direction
// once at 10, leaves the window with "Close" and watches no advert for the next levels.
TEST_F(AutoplayFixture, BuysTheUpgradesItCanPayAndClosesTheWindow) {
  Boot();
  CoinWallet::Instance()->AddCoinToStorage(30);
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  bool sawGauge = false, sawBars = false;
  ASSERT_TRUE(PlayUntil(
      session,
      [&] {
        const VisibleView view = Look(h_.world());
        sawGauge |= view.upgradeGauge.has_value();
        sawBars |= view.upgradeBars.size() == 3;
        return Level(UpgradeType::Health) == 2 && Level(UpgradeType::Damage) == 2 &&
               Level(UpgradeType::Speed) == 2 && !UpgradePanel::Instance()->IsOpened();
      },
      60))
      << session.player().intent();
  EXPECT_TRUE(sawGauge);
  EXPECT_TRUE(sawBars);
  PlayUntil(
      session, [] { return false; }, 5);
  EXPECT_FALSE(UpgradePanel::Instance()->IsOpened()) << "it does not wait for a second look";
  for (UpgradeType type : {UpgradeType::Health, UpgradeType::Damage, UpgradeType::Speed})
    EXPECT_EQ(Level(type), 2) << "the next level costs 100, more than it has";
}

TEST_F(AutoplayFixture, AHurtTankHealsInTheHealZone) {
  Boot([](Json& level) { level["buildSpots"][0]["prise"] = 500; });
  Tank().SetHealth(Tank().FullHealth() / 4);
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  EXPECT_TRUE(PlayUntil(
      session, [&] { return Tank().Health() == Tank().FullHealth(); }, 30))
      << session.player().intent();
}

// An offer that opens over the upgrade window takes the taps: it is answered first, then the
// upgrades are bought.
TEST_F(AutoplayFixture, AnswersAnOfferOverTheUpgradeWindow) {
  Boot();
  CoinWallet::Instance()->AddCoinToStorage(20);  // two of the three upgrades at 10
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  ASSERT_TRUE(PlayUntil(
      session, [] { return UpgradePanel::Instance()->IsOpened(); }, 30))
      << session.player().intent();
  h_.world().FindObjectOfType<SupportPopUp>()->ShowPopUp();
  const auto levels = [] {
    int sum = 0;
    for (UpgradeType type : {UpgradeType::Health, UpgradeType::Damage, UpgradeType::Speed})
      sum += Level(type);
    return sum;
  };
  EXPECT_TRUE(PlayUntil(
      session, [&] { return levels() == 3 + 2; }, 30))
      << session.player().intent();
}

// Short of time from the start, it leaves the coins and the barrack and goes for the enemies.
TEST_F(AutoplayFixture, ShortOfTimeItGoesStraightToTheFight) {
  Boot([](Json& level) { level["timeLimit"] = AutoPlayer::HURRY_SECONDS - 10; });
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  PlayUntil(
      session, [&] { return session.Done(); }, 120);
  ASSERT_EQ(session.runs().runs().size(), 1u);
  EXPECT_EQ(session.runs().runs()[0].result, "win") << session.player().intent();
  EXPECT_EQ(session.figures()[0].coinsSpent, 0);
}

// Offers come from the support button after two minutes and from the pop-ups: either way the
// squad comes down.
TEST_F(AutoplayFixture, TakesTheSupportOffers) {
  Boot([](Json& level) { level["buildSpots"][0]["prise"] = 500; });
  h_.Seconds(SupportButton::OFFER_CYCLE_SECONDS + 1);
  EXPECT_TRUE(Look(h_.world()).supportOffered);
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  EXPECT_TRUE(PlayUntil(
      session, [&] { return !h_.world().FindObjectsOfType<SupportTankGroup>().empty(); }, 20))
      << session.player().intent();
}

// With coins for every upgrade of the first tier and the second tier's price besides, it buys
// the upgrades, then the tier from the tiers tab, and goes back to the new tier's upgrades.
TEST_F(AutoplayFixture, BuysTheNextTierOnceTheUpgradesUnlockIt) {
  Boot();
  constexpr int TIER_1_UPGRADES = 3 * 10 + 3 * 100 + 120;  // seven of them
  constexpr int TIER_2_PRICE = 600;
  CoinWallet::Instance()->AddCoinToStorage(2000);
  TierMeshSwapper* first = TierHandler::Instance()->CurrentTier();
  ASSERT_TRUE(first);
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  ASSERT_TRUE(PlayUntil(
      session, [] { return UpgradePanel::Instance()->Tier() == 2; }, 60))
      << session.player().intent();
  TierMeshSwapper* second = TierHandler::Instance()->CurrentTier();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first) << "the body swaps";
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(Drawn(second->gameObject()));
  EXPECT_LE(CoinWallet::Instance()->Coins(), 2000 + LEVEL_COINS - TIER_1_UPGRADES - TIER_2_PRICE)
      << "paid in coins, not by an advert";
  const auto upgradesBought = [] {
    int count = 0;
    for (UpgradeType type : {UpgradeType::Health, UpgradeType::Damage, UpgradeType::Speed})
      count += UpgradePanel::Instance()->GetStatsForUI(type).upgradesCount;
    return count;
  };
  EXPECT_TRUE(PlayUntil(
      session, [&] { return upgradesBought() > 7; }, 10))
      << "none of the new tier's upgrades: " << session.player().intent();
}

// The third tier costs more than the coins left after the second and its upgrades: the offer
// shows its advert, which is closed early the first time. That proves no purchase, so the tier
// is asked for again, but only once the advert is due: the second tier's price read before
// does not send the tank back to an offer it cannot pay.
TEST_F(AutoplayFixture, AnAdvertClosedEarlyLeavesTheTierForLater) {
  Boot();
  CoinWallet::Instance()->AddCoinToStorage(2900);  // about 1400 left beside the third tier's 1500
  auto& ads = h_.world().Get<DesktopAdService>();
  ads.simulation.outcome = AdOutcome::CloseEarly;
  AutoplaySession session(h_.world(), 1, 300, nullptr);
  ASSERT_TRUE(PlayUntil(
      session, [&] { return ads.overlay().has_value(); }, 120))
      << session.player().intent();
  ASSERT_EQ(UpgradePanel::Instance()->Tier(), 2) << "the advert is the third tier's";
  ASSERT_TRUE(PlayUntil(
      session, [&] { return !ads.overlay(); }, 10));
  const double closedAt = h_.world().clock().time();
  ads.simulation.outcome = AdOutcome::Watch;
  bool visitedEarly = false;
  ASSERT_TRUE(PlayUntil(
      session,
      [&] {
        visitedEarly |= h_.world().clock().time() < closedAt + 50 &&
                        session.player().intent() == "going for the next tier";
        return UpgradePanel::Instance()->Tier() == 3;
      },
      120))
      << session.player().intent();
  EXPECT_FALSE(visitedEarly) << "went back to the offer before its advert was due";
}

// Short of coins it takes the supply drop and drives to the crate that falls beside the tank,
// whose coins are paid on touch: far more than the level's coins.
TEST_F(AutoplayFixture, TakesASupplyDropAndFetchesTheCrate) {
  Boot([](Json& level) {
    level["buildSpots"][0]["prise"] = 500;
    level["coins"] = Json::array();
  });
  h_.Seconds(h_.world().FindObjectOfType<SupplyButton>()->cooldownTimer + 1);
  AutoplaySession session(h_.world(), 1, 120, nullptr);
  bool crateSeen = false;
  ASSERT_TRUE(PlayUntil(
      session,
      [&] {
        const VisibleView view = Look(h_.world());
        crateSeen |= !view.crates.empty();
        return crateSeen && view.crates.empty();
      },
      60))
      << session.player().intent();
  EXPECT_GE(CoinWallet::Instance()->Coins(), SupplyButton::MIN_REWARD);
}

}  // namespace
}  // namespace sf::testing
