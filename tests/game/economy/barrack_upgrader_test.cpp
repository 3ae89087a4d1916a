/*
 * Builds barracks in a booted game and checks how an upgrade is paid for, what it changes and what
 * is stored. A test takes the upgrader of a new barrack and either calls the shared Upgrade helper
 * or holds the player on the spot while frames pass. Paid coins gather in wastedMoney until the
 * price is met; then the level rises, wastedMoney returns to 0 and the next price applies. Tests
 * that plant a record on disk do so before building the barrack, since the stats are read then.
 */
#include "game/economy/barrack_upgrader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/storage/file_io.h"
#include "game/economy/pay_in.h"
#include "game/save/saver.h"
#include "game/ui/build_spot_labels.h"
#include "game/ui/build_spot_show.h"
#include "tests/game/economy/barrack_game.h"

namespace sf {
namespace {

// The fixture kinds: first upgrade 100 coins, +50 % a level, +20 % health, at most 3 slots.
struct BarrackUpgraderTest : ::testing::Test {
  testing::BarrackGame game;

  // One flag per slot in the order of Positions(), so showing the wrong slot fails as well as
  // showing the wrong number of them.
  static std::vector<bool> ShownSlots(BarracksBuilder& spot) {
    std::vector<bool> shown;
    for (const auto& slot : testing::BarrackGame::Slots(spot).Positions())
      shown.push_back(slot->gameObject().activeSelf());
    return shown;
  }
};

TEST_F(BarrackUpgraderTest, PricesRiseByTheirPercentAndEachIsPaidInFull) {
  BarrackUpgrader& upgrader = game.Upgrader(game.Barrack(TANK_BARRACK, "Prices"));
  std::vector<int32_t> prices;
  for (int i = 0; i < 5; ++i) {
    prices.push_back(upgrader.PriseLeft());
    // The Upgrade helper first puts 1,000,000 coins in the wallet, so that sum is added here in
    // advance and the difference left is the price alone.
    const int32_t before = game.Wallet().Coins() + 1'000'000;
    game.Upgrade(upgrader, 1);
    EXPECT_EQ(before - game.Wallet().Coins(), prices.back()) << "upgrade " << i + 1;
    EXPECT_EQ(upgrader.GetBarrackStats().wastedMoney, 0);
  }
  // Each price is the last one times 1.5 with the fraction cut off: 225 gives 337.5, so 337, and
  // 337 gives 505.5, so 505. Working from the first price and cutting only once would give 506 for
  // the fifth.
  EXPECT_EQ(prices, (std::vector<int32_t>{100, 150, 225, 337, 505}));
  EXPECT_EQ(upgrader.GetBarrackStats().level, 6);
  EXPECT_EQ(upgrader.PriseLeft(), 757);
}

TEST_F(BarrackUpgraderTest, OnlyTheFirstUpgradesUnlockSlotsUpToTheKindsCount) {
  BarracksBuilder& spot = game.Barrack(RIFLEMAN_BARRACK, "Slots");
  BarrackUpgrader& upgrader = game.Upgrader(spot);
  std::vector<int32_t> unlocked{testing::BarrackGame::Slots(spot).MaxPosCount()};
  EXPECT_EQ(ShownSlots(spot), (std::vector<bool>{true, false, false}));
  for (int i = 0; i < 4; ++i) {
    game.Upgrade(upgrader, 1);
    unlocked.push_back(testing::BarrackGame::Slots(spot).MaxPosCount());
    EXPECT_EQ(upgrader.GetBarrackStats().unitPosCount, unlocked.back());
  }
  EXPECT_EQ(unlocked, (std::vector<int32_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(ShownSlots(spot), (std::vector<bool>{true, true, true}));
}

TEST_F(BarrackUpgraderTest, RiflemanBuildingAndUnitModelsFollowTheFirstTwoLevels) {
  // A reference cast throws std::bad_cast if the barrack got another kind of upgrader, which ends
  // the test here.
  auto& upgrader = dynamic_cast<RiflemanBarrackUpgrader&>(
      game.Upgrader(game.Barrack(RIFLEMAN_BARRACK, "Models")));
  std::vector<int32_t> announced;
  upgrader.OnMeshChanged.Subscribe([&](int32_t level) { announced.push_back(level); });
  // Gives the index of the active building model, or -1 if none is active. With two active the
  // last would win, so the count is checked too.
  auto shownBuilding = [&] {
    int shown = -1, count = 0;
    for (size_t i = 0; i < upgrader.barracks.size(); ++i)
      if (upgrader.barracks[i]->activeSelf()) shown = static_cast<int>(i), ++count;
    EXPECT_EQ(count, 1);
    return shown;
  };
  std::vector<int> buildings{shownBuilding()};
  std::vector<int32_t> meshes{upgrader.MeshLevel()};
  for (int i = 0; i < 3; ++i) {
    game.Upgrade(upgrader, 1);
    buildings.push_back(shownBuilding());
    meshes.push_back(upgrader.MeshLevel());
  }
  EXPECT_EQ(buildings, (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(meshes, (std::vector<int32_t>{0, 1, 2, 2}));
  EXPECT_EQ(announced, (std::vector<int32_t>{1, 2}));  // only when the model changes
  // Stats go on growing after the models stop changing: three upgrades take 8 to 13.824 while
  // MeshLevel() stays at 2.
  EXPECT_FLOAT_EQ(upgrader.GetBarrackStats().range, 8 * 1.2f * 1.2f * 1.2f);  // by upgradePercent
}

TEST_F(BarrackUpgraderTest, AHalfPaidUpgradeAndTheLevelSurviveARestart) {
  {
    // The reference is kept inside this block because it must not be used after Restart() below.
    auto& upgrader = dynamic_cast<RiflemanBarrackUpgrader&>(
        game.Upgrader(game.Barrack(RIFLEMAN_BARRACK, "Restart")));
    game.Upgrade(upgrader, 1);  // level 2: 150 coins next
    // Takes out all but 40 coins, so the payment stops partway: 150 - 40 leaves 110 owed.
    game.Wallet().GetCoinFromStorage(game.Wallet().Coins() - 40);
    upgrader.OnPlayerStay(game.Player());
    ASSERT_TRUE(game.h.StepUntil([&] { return game.Wallet().Coins() == 0; }, 10));
    EXPECT_EQ(upgrader.PriseLeft(), 110);
    EXPECT_EQ(upgrader.GetBarrackStats().wastedMoney, 40);
  }
  // The partial payment has to be on disk already, before the restart and without the upgrade
  // being completed.
  EXPECT_NE(game.h.FileText("Restart_BarrackStats.json").find("\"wastedMoney\": 40"),
            std::string::npos);
  game.Restart();
  BarracksBuilder& spot = game.Barrack(RIFLEMAN_BARRACK, "Restart");
  auto& again = dynamic_cast<RiflemanBarrackUpgrader&>(game.Upgrader(spot));
  EXPECT_EQ(again.GetBarrackStats().level, 2);
  EXPECT_EQ(again.GetBarrackStats().prise, 150);
  EXPECT_EQ(again.PriseLeft(), 110);
  EXPECT_EQ(again.MeshLevel(), 1);
  EXPECT_TRUE(again.barracks[1]->activeSelf());
  EXPECT_EQ(testing::BarrackGame::Slots(spot).MaxPosCount(), 2);
  // The price label shows what is still owed, over the built barrack's upgrade spot.
  game.h.Frames(1);
  const Text* label = game.h.world().FindObjectOfType<BuildSpotLabels>()->ShownLabel(again);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "110");
  // And the headless state says so.
  const Json state = game.h.app().State();
  // Stays false when no spot is named Restart, so a missing entry fails as well as a wrong one.
  bool reported = false;
  for (const Json& s : state["buildSpots"])
    if (s["name"] == "Restart")
      reported = s["level"] == 2 && s["upgradePriseLeft"] == 110 && s["built"] == true;
  EXPECT_TRUE(reported) << state["buildSpots"].dump();
}

TEST_F(BarrackUpgraderTest, TheUpgradeSpotPaysInFrameByFrameAsABuildSpotDoes) {
  BarrackUpgrader& upgrader = game.Upgrader(game.Barrack(TANK_BARRACK, "Ramp"));
  game.Upgrade(upgrader, 3);  // 337 to pay: both the share steps and the single coins
  std::vector<int32_t> expected;
  PayInRamp ramp;
  // Works out the steps in advance. The wallet is not lowered here, which makes no difference
  // while it holds far more than the 337 owed; with a short wallet the predicted steps could
  // differ.
  for (int32_t left = upgrader.PriseLeft(); left > 0; left -= expected.back())
    expected.push_back(ramp.NextTake(left, game.Wallet().Coins()));

  const int32_t level = upgrader.GetBarrackStats().level;
  std::vector<int32_t> taken;  // coins per paying step
  std::vector<uint64_t> frames;
  int32_t coins = game.Wallet().Coins();
  upgrader.OnPriseChanged.Subscribe([&](int32_t left) {
    // Anything announced once the level has risen concerns the next price, so it is not counted as
    // a step of this one.
    if (upgrader.GetBarrackStats().level == level) {
      taken.push_back(coins - game.Wallet().Coins());
      frames.push_back(game.h.world().clock().frameCount());
      EXPECT_EQ(left + upgrader.GetBarrackStats().wastedMoney, 337);
    }
    coins = game.Wallet().Coins();
  });
  upgrader.OnPlayerStay(game.Player());
  ASSERT_TRUE(game.h.StepUntil([&] { return upgrader.GetBarrackStats().level > level; }, 30));
  EXPECT_EQ(taken, expected);
  // Consecutive frame numbers show that no frame was left out and no two steps shared one.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << i;
}

TEST_F(BarrackUpgraderTest, PayingAnUpgradeStreamsCoinsAndTheBuildingRisesWithAChime) {
  BarrackUpgrader& upgrader = game.Upgrader(game.Barrack(RIFLEMAN_BARRACK, "Show"));
  BuildSpotShow* show = upgrader.GetComponent<BuildSpotShow>();
  ASSERT_NE(show, nullptr);
  GameObject& models = *show->rises;
  game.Wallet().AddCoinToStorage(1000);
  upgrader.OnPlayerStay(game.Player());
  int mostInFlight = 0;
  // The coins in flight are sampled at each check because their peak can come at any moment before
  // the level rises.
  ASSERT_TRUE(game.h.StepUntil(
      [&] {
        mostInFlight = std::max(mostInFlight, show->CoinsInFlight());
        return upgrader.GetBarrackStats().level == 2;
      },
      10));
  EXPECT_GT(mostInFlight, 2);
  EXPECT_TRUE(show->Rising());
  // Looked at as soon as the level has risen, while the model is still low and growing.
  EXPECT_LT(models.transform().localScale().y, 0.5f);
  EXPECT_EQ(upgrader.transform().lossyScale(), Vec3(1)) << "the spot stays flat";
  auto& backend = static_cast<NullAudioBackend&>(game.h.world().Get<Audio>().backend());
  EXPECT_TRUE(std::any_of(backend.plays().begin(), backend.plays().end(),
                          [](const auto& p) { return p.clip == "upgraded"; }));
  // The extra 0.1 s puts the next look past the end of the rise, where the scale must be exactly 1
  // again.
  game.h.Seconds(BuildSpotShow::RISE_SECONDS + 0.1);
  EXPECT_EQ(models.transform().localScale(), Vec3(1));
}

TEST_F(BarrackUpgraderTest, PricesNearTheLimitHoldThereAndStoredOnesStaySane) {
  BarrackStats stored;
  stored.prise = 2'000'000'000;
  stored.wastedMoney = 5;
  stored.health = 100;
  stored.speed = 3;
  Saver::Save(stored, "Huge_BarrackStats");
  BarrackUpgrader& upgrader = game.Upgrader(game.Barrack(TANK_BARRACK, "Huge"));
  EXPECT_EQ(upgrader.PriseLeft(), 1'999'999'995);
  for (int i = 0; i < 2; ++i) {
    // Called directly, so nothing is paid. 2,000,000,000 times 1.5 would be 3,000,000,000, above
    // the int32_t limit of 2,147,483,647, so the price stops at that limit; the second pass shows
    // that it stays there.
    upgrader.Upgrade();
    EXPECT_EQ(upgrader.GetBarrackStats().prise, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(upgrader.PriseLeft(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(upgrader.GetBarrackStats().wastedMoney, 0);
  }
  // Paying toward it takes a sane share, never a wrapped one.
  game.Wallet().AddCoinToStorage(1'000'000);
  upgrader.OnPlayerStay(game.Player());
  game.h.Frames(2);
  EXPECT_GT(upgrader.GetBarrackStats().wastedMoney, 0);
  // Owed and paid coins must still add up to the price exactly, even at the largest value the type
  // can hold.
  EXPECT_EQ(upgrader.PriseLeft() + upgrader.GetBarrackStats().wastedMoney,
            std::numeric_limits<int32_t>::max());

  // A record that says more was paid than the price owes nothing, never a negative price.
  stored.prise = 100;
  // 500 paid on a price of 100 is cut to 100 on loading, so the rest comes out as 0 and not as
  // -400.
  stored.wastedMoney = 500;
  Saver::Save(stored, "Overpaid_BarrackStats");
  BarrackUpgrader& overpaid = game.Upgrader(game.Barrack(TANK_BARRACK, "Overpaid"));
  EXPECT_EQ(overpaid.PriseLeft(), 0);
  EXPECT_EQ(overpaid.GetBarrackStats().wastedMoney, 100);
}

TEST_F(BarrackUpgraderTest, DamagedStatsAreMovedAsideAndTheBarrackStartsAtLevelOne) {
  // The closing brace is missing, so the text is not valid JSON, and neither its level 0 nor its
  // price 12 may be taken over.
  ASSERT_TRUE(WriteFileAtomic(game.h.dataFolder() / "Broken_BarrackStats.json",
                              "{\"level\": 0, \"prise\": 12"));
  game.Restart();  // a new process reads it
  // Expected before the barrack is built, as building it reads the file and reports the damage.
  game.h.ExpectError("Broken_BarrackStats.json is damaged");
  BarrackUpgrader& upgrader = game.Upgrader(game.Barrack(TANK_BARRACK, "Broken"));
  EXPECT_EQ(upgrader.GetBarrackStats().level, 1);
  EXPECT_EQ(upgrader.PriseLeft(), 100);
  EXPECT_FLOAT_EQ(upgrader.GetBarrackStats().health, 300);  // the fixture tank's data
}

}  // namespace
}  // namespace sf
