/*
 * Loads the tower records, finds the enemy tower under its unit name and expects damaged copies to
 * be refused. The three edits hit one field in different ways: a value out of range, a value of
 * the wrong type and a missing key.
 */
#include "game/templates/tower_template.h"

#include <gtest/gtest.h>

#include "game/content/unit_names.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(TowerContent, ShippedRecordsReadAndBadOnesNameTheFileAndTheField) {
  std::string error;
  const auto content = tower_scene::LoadContent(SHIPPED_DATA, &error);
  ASSERT_TRUE(content) << error;
  // Asserted before the lookup below, because at() throws when the key is absent.
  ASSERT_EQ(content->count(unit_names::ENEMY_TOWER), 1u);
  EXPECT_GT(content->at(unit_names::ENEMY_TOWER)->healthPoints, 0);

  ExpectEditsRejected(
      {"towers"},
      {
          {"towers/enemy_tower.json", "\"healthPoints\": 300", "\"healthPoints\": 0",
           "enemy_tower.json: field \"healthPoints\" must be above 0"},
          {"towers/enemy_tower.json", "\"healthPoints\": 300", "\"healthPoints\": \"many\"",
           "enemy_tower.json: field \"healthPoints\""},
          {"towers/enemy_tower.json", "\"healthPoints\"", "\"health\"",
           "enemy_tower.json: missing field \"healthPoints\""},
      },
      [](const auto& folder, std::string* e) { return tower_scene::LoadContent(folder, e); });
}

}  // namespace
}  // namespace sf::testing
