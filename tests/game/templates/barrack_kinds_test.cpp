/*
 * Loads the shipped barrack kinds into the world's registry, spot-checks values and the unit
 * records they are tied to, then expects damaged copies to be refused with an error naming the
 * file or field.
 */
#include <gtest/gtest.h>

#include "game/templates/barrack_template.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(BarrackKinds, ShippedKindsLoadAndDamagedOnesNameFileAndField) {
  HeadlessHarness h;
  std::string error;
  BarrackKinds& kinds = h.world().Get<BarrackKinds>();
  ASSERT_TRUE(kinds.Load(SHIPPED_DATA, &error)) << error;
  EXPECT_EQ(kinds.Get(RIFLEMAN_BARRACK).data.prisePercent, 50);
  EXPECT_GT(kinds.Get(TANK_BARRACK).unit->healthPoints,
            kinds.Get(RIFLEMAN_BARRACK).unit->healthPoints);

  ExpectEditsRejected(
      {"barracks", "units"},
      {{"barracks/tank.json", "\"unitPosCount\": 4", "\"unitPosCount\": 0",
        "tank.json: field \"unitPosCount\""},
       {"barracks/rifleman.json", "\"prisePercent\"", "\"percent\"", "rifleman.json: "},
       {"barracks/rifleman.json", "\"prise\": 100", "\"prise\": -5", "field \"prise\""}},
      [&](const std::filesystem::path& folder, std::string* why) {
        // The units folder is copied beside the barracks because each kind also resolves a unit,
        // so the edit is what fails the load.
        return kinds.Load(folder, why);
      });
}

}  // namespace
}  // namespace sf::testing
