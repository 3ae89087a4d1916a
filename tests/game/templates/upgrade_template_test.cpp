/*
 * Loads the upgrade content from the shipped data and checks one known value, then feeds edited
 * copies to the same loader and expects each to be refused with an exact message.
 */
#include "game/templates/upgrade_template.h"

#include <gtest/gtest.h>

#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(UpgradeContent, TheShippedPriceGrowthReadsAndABadOneNamesTheFileAndTheField) {
  World world;
  std::string error;
  ASSERT_TRUE(upgrade_scene::LoadContent(world, SHIPPED_DATA, &error)) << error;
  EXPECT_EQ(world.Get<upgrade_scene::UpgradeContent>().priseData.upAmount, 20);

  // The first edit turns the 20 checked above into -5, still a number but out of range. The second
  // renames the key, so the field counts as missing.
  ExpectEditsRejected({"up_prise_data.json"},
                      {
                          {"up_prise_data.json", "20", "-5",
                           "up_prise_data.json: field \"upAmount\" is out of range"},
                          {"up_prise_data.json", "\"upAmount\"", "\"HpPrise\"",
                           "up_prise_data.json: missing field \"upAmount\""},
                      },
                      [](const auto& folder, std::string* e) {
                        World w;
                        return upgrade_scene::LoadContent(w, folder, e);
                      });
}

}  // namespace
}  // namespace sf::testing
