/*
 * Buys upgrades of health, damage and speed through the upgrade panel and checks what follows: the
 * next price, the player's stats, the tiers unlocked, the events raised and the records on disk.
 * Most tests set the panel's public fields to known numbers, or rely on a fresh data folder, and
 * then upgrade in code without paying or touching the screen. Restarting the harness on the same
 * folder shows what was saved. A restart destroys the world, so panel and player pointers taken
 * before it must be looked up again.
 */
#include "game/economy/upgrade_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/swap_tier_panel.h"
#include "game/economy/tier_button.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/save/stored_prefs.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class UpgradePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void Boot() {
    h.options().level = 2;
    h.BootToGame();
    panel = UpgradePanel::Instance();
    ASSERT_NE(panel, nullptr);
    player = h.world().FindObjectOfType<PlayerController>();
  }
  // One purchase is two calls in this order: TryUpgrade moves the price and the stats, then
  // UpgradeTier follows. The price tests call TryUpgrade alone, because the price needs nothing
  // more.
  void Upgrade(UpgradeType type, int times) {
    for (int i = 0; i < times; ++i) {
      panel->TryUpgrade(type);
      panel->UpgradeTier();
    }
  }
  // The first entry is the price before any upgrade, so the answer holds one more number than the
  // upgrades made.
  std::vector<int> PricesAfterEachUpgrade(UpgradeType type, int upgrades) {
    std::vector<int> prices{panel->CheckPrise(type)};
    for (int i = 0; i < upgrades; ++i) {
      panel->TryUpgrade(type);
      prices.push_back(panel->CheckPrise(type));
    }
    return prices;
  }
  // A fresh data folder has no stored value, which counts as tier 1.
  int MaxTier() { return StoredPrefs::GetInt(UpgradePanel::MAX_TIER, 1); }
  // Looks the button up by its object name, such as TierButton2. A button of that tier must exist
  // in the scene, as the result is used directly.
  TierButtonState ButtonState(int tier) {
    return h.world()
        .Find(fmt::format("TierButton{}", tier))
        ->GetComponent<TierButton>()
        ->CurrentState();
  }

  GameHarness h;
  UpgradePanel* panel = nullptr;
  PlayerController* player = nullptr;
};

// The first upgrade multiplies by ten, 10 to 100, and later ones add upAmount percent. The
// fraction is dropped at every step, not only at the end: with 20 percent, 144 gives 172.8, kept
// as 172, and 172 gives 206.4, kept as 206. Carrying the fraction along would give 207. With 0
// percent the price stays at 100.
TEST_F(UpgradePanelTest, PricesGrowTenfoldOnceThenByThePercentOfTheData) {
  struct Case {
    int upAmount;
    std::vector<int> prices;
  };
  for (const Case& c : {Case{20, {10, 100, 120, 144, 172, 206}}, Case{50, {10, 100, 150, 225}},
                        Case{0, {10, 100, 100}}}) {
    SCOPED_TRACE(c.upAmount);
    for (UpgradeType type : {UpgradeType::Health, UpgradeType::Damage, UpgradeType::Speed}) {
      panel->ChangeTier(1);
      panel->priseData.upAmount = c.upAmount;
      // Changing the tier keeps the prices, so the price left by the case before has to be
      // replaced by the start values.
      const UpgradeStats start = UpgradeStats::StartValues(type);
      (type == UpgradeType::Health  ? panel->healthStats
       : type == UpgradeType::Speed ? panel->speedStats
                                    : panel->damageStats) = start;
      EXPECT_EQ(PricesAfterEachUpgrade(type, static_cast<int>(c.prices.size()) - 1), c.prices);
    }
  }
  // A value outside the three directions has no price and answers 0.
  EXPECT_EQ(panel->CheckPrise(static_cast<UpgradeType>(7)), 0);
}

TEST_F(UpgradePanelTest, PricesHoldAtTheThirtyTwoBitLimit) {
  // A quarter of the limit is 536870911, and ten times that is far beyond what an int holds, so
  // the price must stop at INT_MAX instead of wrapping to a negative number.
  panel->damageStats.prise = INT_MAX / 4;  // the tenfold step
  panel->TryUpgrade(UpgradeType::Damage);
  EXPECT_EQ(panel->damageStats.prise, INT_MAX);
  panel->TryUpgrade(UpgradeType::Damage);
  EXPECT_EQ(panel->damageStats.prise, INT_MAX);
  // The damage price is already at the limit, so now all three are. The result must be the limit
  // too, even if working it out passes through larger numbers.
  panel->healthStats.prise = panel->speedStats.prise = INT_MAX;
  EXPECT_EQ(panel->GetMiddlePrise(), INT_MAX);
}

TEST_F(UpgradePanelTest, HealthGrowsByWholeStepsAndSpeedByFloatsAndTheTankTakesThemAtOnce) {
  // The order is speed, health, damage. Zero damage shows that a percentage step cannot lift a
  // stat from nothing.
  panel->playerStats = {10, 105, 0};
  std::vector<int> levels;
  panel->OnHPLevelChanged.Subscribe([&](int tier, int level) { levels = {tier, level}; });
  Upgrade(UpgradeType::Health, 1);
  EXPECT_EQ(panel->playerStats.healthPoint, 115);
  EXPECT_EQ(levels, (std::vector<int>{1, 2}));
  // No frame runs between the upgrade and these checks, so the tank must take the new values
  // within the call. Current and full health both rise.
  EXPECT_EQ(player->GetPlayerLive()->Health(), 115);
  EXPECT_EQ(player->GetPlayerLive()->FullHealth(), 115);
  Upgrade(UpgradeType::Speed, 2);
  // The second step builds on the first: 10 becomes 10.15 and then 10.30225, with no rounding to
  // whole numbers.
  EXPECT_FLOAT_EQ(panel->playerStats.speedPoint, 10 * 1.015f * 1.015f);
  EXPECT_FLOAT_EQ(player->MovementSpeed(), panel->playerStats.speedPoint);
  panel->OnDamageLevelChanged.Subscribe([&](int tier, int level) { levels = {tier, level}; });
  Upgrade(UpgradeType::Damage, 1);
  EXPECT_EQ(panel->playerStats.damagePoint, 0);  // 5 % of nothing
  EXPECT_EQ(levels, (std::vector<int>{1, 1}));   // damage announces its level less one
}

TEST_F(UpgradePanelTest, CompletingTheThreeDirectionsUnlocksTheNextTierUpToTheFifth) {
  SwapTierPanel* tiers = panel->swapTierPanel.Get();
  ASSERT_NE(tiers, nullptr);
  Upgrade(UpgradeType::Damage, 3);
  Upgrade(UpgradeType::Health, 2);
  Upgrade(UpgradeType::Speed, 1);
  EXPECT_EQ(MaxTier(), 1);
  EXPECT_EQ(ButtonState(2), TierButtonState::Locked);
  // A tier is complete with three damage, two health and two speed upgrades. Speed was one short
  // above, so this single upgrade must unlock tier 2 and leave tier 3 locked.
  Upgrade(UpgradeType::Speed, 1);
  EXPECT_EQ(MaxTier(), 2);
  EXPECT_EQ(ButtonState(2), TierButtonState::Prise);
  EXPECT_EQ(ButtonState(3), TierButtonState::Locked);

  for (int tier = 2; tier <= 6; ++tier) {
    // The last round, 6, plays tier 5 a second time, to show that completing it again does not
    // push the stored maximum past 5.
    panel->ChangeTier(tier > 5 ? 5 : tier);
    Upgrade(UpgradeType::Damage, 3);
    Upgrade(UpgradeType::Health, 2);
    Upgrade(UpgradeType::Speed, 2);
  }
  EXPECT_EQ(MaxTier(), 5);
  for (int tier = 2; tier <= 5; ++tier) EXPECT_NE(ButtonState(tier), TierButtonState::Locked);
}

TEST_F(UpgradePanelTest, ATierChangeStartsTheLevelsAgainButKeepsThePricesAndTheStats) {
  Upgrade(UpgradeType::Damage, 2);
  Upgrade(UpgradeType::Health, 1);
  const PlayerStats stats = panel->playerStats;
  std::vector<int> tierEvents;
  panel->OnTierChanged.Subscribe([&](int index) { tierEvents.push_back(index); });
  panel->ChangeTier(3);
  // The event carries an index counted from zero, so tier 3 is announced as 2.
  EXPECT_EQ(tierEvents, std::vector<int>{2});
  EXPECT_EQ(panel->Tier(), 3);
  for (UpgradeType type : {UpgradeType::Health, UpgradeType::Damage, UpgradeType::Speed}) {
    const UpgradeStats s = panel->GetStatsForUI(type);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.pointToTier, 1);
    EXPECT_EQ(s.subLevel, 0);
  }
  // Two damage upgrades took the price from 10 to 100 and then 120, and one health upgrade from 10
  // to 100. The tier change resets neither these nor the upgrade count.
  EXPECT_EQ(panel->damageStats.prise, 120);
  EXPECT_EQ(panel->damageStats.upgradesCount, 2);
  EXPECT_EQ(panel->healthStats.prise, 100);
  EXPECT_EQ(panel->playerStats.healthPoint, stats.healthPoint);
}

TEST_F(UpgradePanelTest, ARestartKeepsTheRecords) {
  panel->playerStats.speedPoint = 10;
  Upgrade(UpgradeType::Damage, 3);
  Upgrade(UpgradeType::Speed, 2);
  panel->ChangeTier(2);
  // This upgrade comes after the tier change, so the health record holds a level other than the
  // reset one, and a record that was not loaded would show.
  Upgrade(UpgradeType::Health, 1);
  const UpgradeStats health = panel->healthStats, damage = panel->damageStats;
  const PlayerStats stats = panel->playerStats;
  h.Restart();
  panel = UpgradePanel::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Tier(), 2);
  EXPECT_EQ(panel->healthStats.level, health.level);
  EXPECT_EQ(panel->healthStats.prise, health.prise);
  EXPECT_EQ(panel->damageStats.prise, damage.prise);
  // The count covers all three upgrades made in tier 1, while the level was set back to 1 by the
  // move to tier 2.
  EXPECT_EQ(panel->damageStats.upgradesCount, 3);
  EXPECT_EQ(panel->damageStats.level, 1);
  EXPECT_EQ(panel->playerStats.healthPoint, stats.healthPoint);
  EXPECT_FLOAT_EQ(panel->playerStats.speedPoint, stats.speedPoint);
  EXPECT_EQ(h.world().FindObjectOfType<PlayerController>()->GetPlayerLive()->FullHealth(),
            stats.healthPoint);
  EXPECT_NE(h.FileText("HEALTH_SAVE.json.json").find("\"upgradesCount\": 1"), std::string::npos);
}

TEST_F(UpgradePanelTest, TheLoadedNumbersAreAnnouncedHalfASecondAfterTheLevelLoads) {
  panel->ChangeTier(2);
  Upgrade(UpgradeType::Damage, 1);
  Upgrade(UpgradeType::Speed, 1);
  h.Restart();
  panel = UpgradePanel::Instance();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> said;
  const auto levels = [&](const char* what) {
    // The inner function keeps its own copy of the label pointer, because the parameter is gone by
    // the time the event is raised. The list is shared by reference so that all events land in one
    // order.
    return [&said, what](int tier, int level) {
      said.push_back(fmt::format("{} {} {}", what, tier, level));
    };
  };
  panel->OnDamageLevelChanged.Subscribe(levels("damage"));
  panel->OnSpeedLevelChanged.Subscribe(levels("speed"));
  panel->OnHPLevelChanged.Subscribe(levels("health"));
  panel->OnSpeedChanged.Subscribe([&](float) { said.push_back("speedPoint"); });
  panel->OnHpChanged.Subscribe([&](int hp) { said.push_back(fmt::format("healthPoint {}", hp)); });
  // BootToGame already ran two frames after loading, about 0.03 s, so another 0.4 s stays short of
  // the half second. The 0.2 s after that passes it.
  h.Seconds(0.4);
  EXPECT_TRUE(said.empty());
  h.Seconds(0.2);
  // The order is part of the check. Damage was upgraded once and stands at level 2 but is
  // announced as 1, speed is announced as 2, and health was not upgraded in any tier.
  EXPECT_EQ(said, (std::vector<std::string>{
                      "damage 2 1", "speed 2 2", "health 2 1", "speedPoint",
                      fmt::format("healthPoint {}", panel->playerStats.healthPoint)}));
}

// This test does without the fixture because the record files must be in place before the game
// boots, and the fixture boots in SetUp. The harness has its data folder as soon as it is
// constructed.
TEST(UpgradePanelRecords, ADamagedRecordIsSetAsideAndThatDirectionStartsAfresh) {
  GameHarness h;
  h.ExpectError("DAMAGE_SAVE.json.json is damaged");
  ASSERT_TRUE(WriteFileAtomic(h.dataFolder() / "DAMAGE_SAVE.json.json", R"({"prise": "lots"})"));
  // A sound record beside the damaged one shows that only the damaged direction falls back to its
  // start values.
  ASSERT_TRUE(WriteFileAtomic(h.dataFolder() / "SPEED_SAVE.json.json",
                              R"({"prise": 144, "level": 2, "maxLevel": 3, "subLevel": 0,
                                  "pointToTier": 2, "upgradesCount": 3})"));
  h.options().level = 2;
  h.BootToGame();
  UpgradePanel* panel = UpgradePanel::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->damageStats.prise, 10);
  EXPECT_EQ(panel->damageStats.maxLevel, 4);
  EXPECT_EQ(panel->speedStats.prise, 144);
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "DAMAGE_SAVE.json.json.corrupt"));
}

TEST_F(UpgradePanelTest, TheAnnouncedFullHealthDoesNotBringADestroyedTankBack) {
  // After a restart the half-second announcement is still to come. The tank is destroyed before
  // it, and the 0.6 s step then lets the announcement happen.
  h.Restart();
  PlayerLive* live = h.world().FindObjectOfType<PlayerController>()->GetPlayerLive();
  live->SetHealth(0);
  h.Seconds(0.6);
  EXPECT_TRUE(live->IsDead());
  EXPECT_EQ(live->Health(), 0);
}

TEST_F(UpgradePanelTest, TheTabsShowOneAtATime) {
  ASSERT_EQ(panel->panels.size(), 2u);
  panel->OpenPanel(1);
  EXPECT_EQ(panel->panels[0].Get()->alpha, 0);
  EXPECT_EQ(panel->panels[1].Get()->alpha, 1);
  panel->CloseAllPanels();
  EXPECT_EQ(panel->panels[1].Get()->alpha, 0);
}

}  // namespace
}  // namespace sf::testing
