/*
 * Runs the data check over the shipped data, the fixtures and fixture content damaged on purpose.
 * The damage is done through FixtureContent or straight to its files, and CheckData then reads
 * that folder. Problems are compared as one whole list, so an extra, missing or reordered line
 * fails a test just as a wrong message does.
 */
#include "game/app/data_check.h"

#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "tests/game/fixture_content.h"

namespace sf::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(DataCheck, TheShippedDataPasses) {
  const DataCheck check = CheckData(std::filesystem::path(STEELFRONT_SOURCE_DIR) / "data");
  EXPECT_EQ(check.problems, Lines{});
  // An empty problem list alone could also come from a check that read nothing; the summary has to
  // say that levels and records were read.
  EXPECT_NE(check.summary.find("levels and their records read"), std::string::npos);
}

TEST(DataCheck, TheFixtureDataPasses) { EXPECT_EQ(CheckData(SF_GAME_FIXTURES).problems, Lines{}); }

TEST(DataCheck, ABrokenLevelGivesOneLinePerFault) {
  FixtureContent content;
  // fixture_2.json must be listed beside the broken level, because the duplicate build spot name
  // is a clash between those two files. The line goes to the level listed later and names the
  // earlier one.
  content.SetList({"fixture_1.json", "fixture_2.json", "broken_level.json"});
  const std::string file = "levels/broken_level.json: ";
  // One missing field does not end the check of a level: the bad unit name, the duplicate and the
  // three position faults are still reported after it.
  EXPECT_EQ(
      CheckData(content.path()).problems,
      (Lines{
          file + "missing field \"coins\"",
          file + "field \"enemyGroups[0].members[1].unit\" names no enemy unit: \"Enemy Dragon\"",
          file + "field \"buildSpots[1].barrackName\": build spot name \"Fixture2_Rifles\" is "
                 "already used in fixture_2.json",
          file + "buildSpots[2].position: off the navigation mesh",
          file + "enemyGroups[1].position: not reachable from the player start",
          file + "enemyGroups[1].members[0].position: not reachable from the player start",
      }));
}

TEST(DataCheck, TheHealZoneIsCheckedLikeTheOtherZones) {
  FixtureContent content;
  Json missing = content.Level("fixture_2.json");
  missing.erase("healArea");
  content.SetLevel("fixture_2.json", missing);
  Json offMesh = content.Level("fixture_3.json");
  // A well-formed position that only the navigation mesh can refute, unlike the missing and flat
  // zones, which are faults of the record itself.
  offMesh["healArea"]["center"] = {100, 0, 0};
  content.SetLevel("fixture_3.json", offMesh);
  Json flat = content.Level("fixture_4.json");
  // One zero among the three sizes is enough to break the rule that the size is positive.
  flat["healArea"]["size"] = {4, 2, 0};
  content.SetLevel("fixture_4.json", flat);
  // Record faults of all the levels come before mesh faults, which is why fixture_4 stands ahead
  // of fixture_3 here.
  EXPECT_EQ(CheckData(content.path()).problems,
            (Lines{
                "levels/fixture_2.json: missing field \"healArea\"",
                "levels/fixture_4.json: field \"healArea.size\" must be positive",
                "levels/fixture_3.json: healArea.center: off the navigation mesh",
            }));
}

TEST(DataCheck, EveryDamagedFileGivesItsLine) {
  FixtureContent content;
  // ASSERT_TRUE returns from the lambda only, so a failed write is recorded but the test body runs
  // on.
  const auto write = [&](const char* file, const char* text) {
    ASSERT_TRUE(WriteFileAtomic(content.path() / file, text));
  };
  write("levels/fixture_2.json", "{\"levelData\": ");
  write("levels/fixture_3.json", "[]");
  write("units/enemy_tank.json", "{");
  // An empty file counts as invalid JSON, which is a different message from the one for a file
  // that is absent.
  write("projectiles/rocket.json", "");
  write("towers/enemy_tower.json", "tower");
  std::filesystem::remove(content.path() / "barracks" / "tank.json");
  // Lines follow the checker's order of folders, not the order of the damage above: the barrack
  // removed last is reported before the projectile and the tower.
  EXPECT_EQ(CheckData(content.path()).problems, (Lines{
                                                    "levels/fixture_2.json: not valid JSON",
                                                    "levels/fixture_3.json: not a JSON object",
                                                    "units/enemy_tank.json: not valid JSON",
                                                    "barracks/tank.json: file not found",
                                                    "projectiles/rocket.json: not valid JSON",
                                                    "towers/enemy_tower.json: not valid JSON",
                                                }));
}

TEST(DataCheck, EveryFaultOfARecordIsALine) {
  FixtureContent content;
  // One record with three kinds of fault: a required field gone, a field of the wrong type and a
  // field nobody knows. The unknown one is reported last, although it was added before the wrong
  // type.
  Json soldier = Json::parse(ReadTextFile(content.path() / "units" / "enemy_soldier.json").text);
  soldier.erase("healthPoints");
  soldier["armour"] = 3;
  soldier["lootCount"] = "many";
  ASSERT_TRUE(WriteFileAtomic(content.path() / "units" / "enemy_soldier.json", soldier.dump()));
  Json tank = Json::parse(ReadTextFile(content.path() / "units" / "enemy_tank.json").text);
  // Still a string, so the type is right; only the lookup of the pool's name can fail.
  tank["pool"] = "Laser";
  ASSERT_TRUE(WriteFileAtomic(content.path() / "units" / "enemy_tank.json", tank.dump()));
  EXPECT_EQ(CheckData(content.path()).problems,
            (Lines{
                "units/enemy_soldier.json: missing field \"healthPoints\"",
                "units/enemy_soldier.json: field \"lootCount\" is not an integer",
                "units/enemy_soldier.json: field \"armour\" is unknown",
                "units/enemy_tank.json: field \"pool\" names no projectile pool: \"Laser\"",
            }));
}

}  // namespace
}  // namespace sf::testing
