/*
 * Loads the player's tank from its data file, its gun list and the weapon records those guns name,
 * then expects each damaged copy to be refused. The gun list edits are partly built from the
 * shipped text itself, so that whole entries can be removed or repeated.
 */
#include "game/templates/player_template.h"

#include <gtest/gtest.h>

#include "game/templates/base_scene.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(PlayerTankContent, TheShippedGunsReadAndBadOnesNameTheFileAndTheField) {
  std::string error;
  const auto tank = LoadPlayerTank(SHIPPED_DATA, base_scene::PLAYER_DATA_FILE, &error);
  ASSERT_TRUE(tank) << error;
  ASSERT_FALSE(tank->guns.empty());
  EXPECT_FLOAT_EQ(tank->guns[0].weaponData->attackRadius, 28);

  // Must match the shipped entry character for character, since it is searched for as text.
  const std::string first = R"({"weaponData": "tank_gun", "shootCount": 2, "muzzles": 1})";
  const std::string shipped = ReadTextFile(SHIPPED_DATA / "player_guns.json").text;
  // Takes everything between the first opening and the last closing bracket. Replacing it with
  // nothing leaves an empty list, while repeating the first entry three times adds two guns and
  // passes the limit of five, which needs at least four shipped guns.
  const size_t open = shipped.find('[') + 1;
  const std::string everyGun = shipped.substr(open, shipped.rfind(']') - open);
  ExpectEditsRejected(
      {"player_data.json", "player_guns.json", "projectiles", "tank_weapons"},
      {
          {"player_guns.json", "\"tank_machine_gun\"", "\"laser\"",
           "player_guns.json: field \"weapons[1].weaponData\" names no tank weapon: \"laser\""},
          {"player_guns.json", "\"shootCount\": 2", "\"shootCount\": 0",
           "player_guns.json: field \"weapons[0].shootCount\" is out of range"},
          {"player_guns.json", ", \"muzzles\": 1}", "}",
           "player_guns.json: missing field \"weapons[0].muzzles\""},
          {"player_guns.json", "\"weapons\": [", "\"weapons\": [], \"old\": [",
           "player_guns.json: field \"old\" is unknown"},
          {"player_guns.json", everyGun, "",
           "player_guns.json: field \"weapons\" must hold 1 to 5 guns"},
          {"player_guns.json", first, first + ", " + first + ", " + first,
           "player_guns.json: field \"weapons\" must hold 1 to 5 guns"},
          {"tank_weapons/tank_gun.json", "\"Tank Shot\"", "\"Boom\"",
           "tank_gun.json: field \"shootSound\" names no sound"},
      },
      [](const auto& folder, std::string* e) {
        return LoadPlayerTank(folder, base_scene::PLAYER_DATA_FILE, e).has_value();
      });
}

}  // namespace
}  // namespace sf::testing
