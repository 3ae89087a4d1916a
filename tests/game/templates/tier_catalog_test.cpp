/*
 * Loads the tier catalog into a world, checks its order and level limits, and expects damaged tier
 * files to be refused. The edits cover rules between a file and its own number and between one
 * tier and another, as well as single fields.
 */
#include "game/templates/tier_catalog.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(TierCatalog, TheShippedTiersReadAndBadOnesNameTheFileAndTheField) {
  World world;
  auto& catalog = world.Get<TierCatalog>();
  std::string error;
  ASSERT_TRUE(catalog.Load(SHIPPED_DATA, &error)) << error;
  ASSERT_EQ(catalog.tiers().size(), 5u);
  EXPECT_EQ(catalog.tiers()[0].GetMaxLevel(UpgradeType::Damage), 4);
  EXPECT_EQ(catalog.tiers()[4].tier, 5);
  LogCapture log;
  // Seven is cast to an upgrade type the tier doesn't know: the answer is 0 and a log line, which
  // the capture made just before picks up.
  EXPECT_EQ(catalog.tiers()[0].GetMaxLevel(static_cast<UpgradeType>(7)), 0);
  EXPECT_TRUE(log.Contains("[TierUpgradeData] DONT SET UPGRADE TYPE !"));

  ExpectEditsRejected(
      {"tiers"},
      {
          {"tiers/tier_2.json", "\"tier\": 2", "\"tier\": 3",
           "tier_2.json: field \"tier\" must be 2"},
          {"tiers/tier_3.json", "\"siege_tank\"", "\"heavy_tank\"",
           "tier_3.json: field \"tierFileName\" repeats \"heavy_tank\""},
          {"tiers/tier_4.json", "\"mech\"", "\"../mech\"",
           "tier_4.json: field \"tierFileName\" cannot name a save file"},
          {"tiers/tier_5.json", "\"tierBuyPrise\": 5000", "\"tierBuyPrise\": -1",
           "tier_5.json: field \"tierBuyPrise\" is out of range"},
          {"tiers/tier_1.json", "\"upgradeAmount\": 0", "\"upgradeAmount\": 0, \"extra\": 1",
           "tier_1.json: field \"extra\" is unknown"},
      },
      [](const auto& folder, std::string* e) {
        // A fresh world for each edit keeps the catalog loaded above, and any earlier failed load,
        // out of the result.
        World w;
        return w.Get<TierCatalog>().Load(folder, e);
      });
}

}  // namespace
}  // namespace sf::testing
