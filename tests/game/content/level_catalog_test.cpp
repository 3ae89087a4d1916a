/*
 * Loads level sets from a temporary content folder and checks both outcomes: a good set becomes
 * templates whose instances hold the expected objects, and a bad one is refused with a message
 * saying what is wrong. LoadWith copies the fixture levels, swaps one file for a given text and
 * loads the result; on success it also loads the barrack kinds and registers the templates. A test
 * can therefore instantiate a level by name only after a LoadWith that returned an empty string.
 */
#include "game/content/level_catalog.h"

#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/enemy_group.h"
#include "game/combat/live.h"
#include "game/templates/barrack_template.h"
#include "game/templates/level_template.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

class LevelCatalogTest : public ::testing::Test {
 protected:
  // A content folder holding the fixture levels, with `file` replaced by `text`.
  std::string LoadWith(const std::string& file, const std::string& text) {
    // Each call copies the fixture files over those of the last one, so a file spoiled earlier in
    // the same test is whole again. An empty file name leaves the set unchanged.
    std::filesystem::create_directories(content.path() / "levels");
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(SF_GAME_FIXTURES) / "levels"))
      std::filesystem::copy_file(e.path(), content.path() / "levels" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    if (!file.empty()) WriteFileAtomic(content.path() / "levels" / file, text);
    std::string error;
    const bool loaded = h.world().Get<LevelCatalog>().Load(content.path(), &error);
    if (loaded) {
      EXPECT_TRUE(h.world().Get<BarrackKinds>().Load(SF_GAME_FIXTURES, &error)) << error;
      RegisterLevelTemplates(h.world());
    }
    // Ties the two results together: a refusal must carry a message and a success must not, which
    // lets callers treat an empty string as success.
    EXPECT_EQ(loaded, error.empty());
    return error;
  }
  TempFolder content;
  HeadlessHarness h;
};

TEST_F(LevelCatalogTest, TheFixtureLevelsLoadAsTemplates) {
  EXPECT_EQ(LoadWith("", ""), "");
  EXPECT_EQ(h.world().Get<LevelCatalog>().levels().size(), 4u);
  GameObject* level = h.world().Instantiate("Level 2", nullptr, Vec3(0), kIdentity);
  ASSERT_NE(level, nullptr);
  EXPECT_NE(level->transform().Find("StartBattleArea/WaitState"), nullptr);
  EXPECT_NE(level->transform().Find("Navigation/Floor 1"), nullptr);
}

TEST_F(LevelCatalogTest, TheBattleStartZoneIsDrawnAsLargeAsItsVolume) {
  ASSERT_EQ(LoadWith("", ""), "");
  GameObject* level = h.world().Instantiate("Level 1", nullptr, Vec3(0), kIdentity);
  ASSERT_NE(level, nullptr);
  Transform* zone = level->transform().Find("StartBattleArea");
  Transform* look = level->transform().Find("StartBattleArea/WaitState");
  ASSERT_TRUE(zone && look);
  const Vec3 volume = zone->gameObject().GetComponent<BoxCollider>()->size();
  // The bounds start inside out, so the first part sets both corners. They hold x and z, which is
  // why the y of a corner is compared with the volume's z further down.
  Vec2 low(1e9f), high(-1e9f);
  for (Transform* part : look->children()) {
    // Takes each part as one unit wide before scaling and not rotated: a part at x = 2 with scale
    // 1 spans 1.5 to 2.5.
    const Vec3 at = part->localPosition(), half = part->localScale() * 0.5f;
    low = glm::min(low, Vec2(at.x - half.x, at.z - half.z));
    high = glm::max(high, Vec2(at.x + half.x, at.z + half.z));
  }
  EXPECT_NEAR(high.x - low.x, volume.x, 0.01f);
  EXPECT_NEAR(high.y - low.y, volume.z, 0.01f);
  // Opposite edges cancel out when the drawing is centred on the zone, as -6 and 6 do; equal sizes
  // alone would not reveal a shift.
  EXPECT_NEAR(low.x + high.x, 0, 0.01f);
  EXPECT_NEAR(low.y + high.y, 0, 0.01f);
}

TEST_F(LevelCatalogTest, BadDataNamesTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"levels.json", R"({"levels": ["fixture_1.json", "fixture_2.json"]})", "at least 3 levels"},
      {"levels.json", R"({"levels": ["../../etc/passwd", "a", "b"]})", "plain file name"},
      {"levels.json", R"({"levels": ["fixture_1.json", "fixture_2.json", "missing.json"]})",
       "missing.json"},
      {"fixture_2.json", "{", "fixture_2.json: not valid JSON"},
      {"fixture_3.json", R"({"levelData": {}})",
       "fixture_3.json: missing field \"levelData.mapName\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string error = LoadWith(c.file, c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Holds for a fault in the list as well as in a single level: the good files of the set are
    // not kept either.
    EXPECT_TRUE(h.world().Get<LevelCatalog>().levels().empty());
  }
  // A wrong shape inside an otherwise complete file.
  auto text =
      ReadTextFile(std::filesystem::path(SF_GAME_FIXTURES) / "levels" / "fixture_4.json").text;
  // 16 is the length of the text up to and including the bracket. The 1 is slipped in before the
  // numbers already there, which makes the list too long while the JSON stays valid.
  text.replace(text.find("\"playerStart\": ["), 16, "\"playerStart\": [1, ");
  const std::string error = LoadWith("fixture_4.json", text);
  EXPECT_NE(error.find("\"playerStart\" must hold 3 numbers"), std::string::npos) << error;

  // Sizes and places beyond any level: past a float, or past the level extent.
  for (const double far : {1e39, 20000.0}) {
    sf::Json huge = sf::Json::parse(
        ReadTextFile(std::filesystem::path(SF_GAME_FIXTURES) / "levels" / "fixture_4.json").text);
    // 1e39 is above the largest float, about 3.4e38, while 20000 fits a float easily and is
    // refused for lying outside the level. Both must be reported against the same field.
    huge["ground"]["center"][0] = far;
    const std::string farError = LoadWith("fixture_4.json", huge.dump());
    EXPECT_NE(farError.find("ground.center"), std::string::npos) << far << ": " << farError;
  }

  // The ground's look is one of those the game draws.
  sf::Json moon = sf::Json::parse(
      ReadTextFile(std::filesystem::path(SF_GAME_FIXTURES) / "levels" / "fixture_4.json").text);
  moon["look"] = "moon";
  const std::string lookError = LoadWith("fixture_4.json", moon.dump());
  EXPECT_NE(lookError.find("fixture_4.json: field \"look\" names no look of the ground: \"moon\""),
            std::string::npos)
      << lookError;

  // Groups are of enemy units only.
  sf::Json guarded = sf::Json::parse(
      ReadTextFile(std::filesystem::path(SF_GAME_FIXTURES) / "levels" / "fixture_4.json").text);
  // The group's other fields are all filled in, so the unit name is what gets refused, and the
  // message must give its full path down to the member's index.
  guarded["enemyGroups"] = sf::Json::parse(R"([{"name": "Guard", "position": [0, 0, 20],
    "isTutor": false, "members": [{"unit": "Army Soldier", "position": [0, 0, 0]}]}])");
  const std::string unitError = LoadWith("fixture_4.json", guarded.dump());
  EXPECT_NE(unitError.find("fixture_4.json: field \"enemyGroups[0].members[0].unit\" names no "
                           "enemy unit: \"Army Soldier\""),
            std::string::npos)
      << unitError;
}

TEST_F(LevelCatalogTest, EnemyGroupsStandWhereTheLevelSaysWithMembersFromTheirTemplates) {
  // The level makes its members from the template named in their unit field, so that template is
  // registered before the level is instantiated. It carries only a side and an AI with its data.
  h.world().templates().Register("Enemy Soldier", [](GameObject& go) {
    go.AddComponent<Live>().fractionSide = FractionSide::Enemy;
    go.AddComponent<BaseRangeAI>().botData = std::make_shared<NPCData>();
  });
  Json level = Json::parse(
      ReadTextFile(std::filesystem::path(SF_GAME_FIXTURES) / "levels" / "fixture_1.json").text);
  level["enemyGroups"] = Json::parse(R"([
    {"name": "North", "position": [0, 0, 30], "isTutor": false,
     "members": [{"unit": "Enemy Soldier", "position": [-1, 0, 0]},
                 {"unit": "Enemy Soldier", "position": [1, 0, 2]}]},
    {"name": "Later", "position": [10, 0, 30], "isTutor": true, "members": []}])");
  ASSERT_EQ(LoadWith("fixture_1.json", level.dump()), "");
  GameObject* built = h.world().Instantiate("Level 1", nullptr, Vec3(0), kIdentity);
  ASSERT_NE(built, nullptr);

  Transform* north = built->transform().Find("EnemyGroups/North");
  ASSERT_NE(north, nullptr);
  EnemyGroup* group = north->gameObject().GetComponent<EnemyGroup>();
  ASSERT_NE(group, nullptr);
  // TutorEnemyGroup derives from EnemyGroup, so a lookup by the base type could return either; the
  // cast shows that this is the plain kind.
  EXPECT_EQ(dynamic_cast<TutorEnemyGroup*>(group), nullptr);
  ASSERT_EQ(group->Enemies().size(), 2u);
  // Members are placed relative to their group at (0, 0, 30): (-1, 0, 0) ends up at (-1, 0, 30),
  // and (1, 0, 2) at (1, 0, 32).
  EXPECT_EQ(group->Enemies()[0]->transform().position(), Vec3(-1, 0, 30)) << "in level order";
  EXPECT_EQ(group->Enemies()[1]->transform().position(), Vec3(1, 0, 32));
  EXPECT_EQ(group->EnemyCount(), 2);
  // A group with no members still gets its object, and isTutor in the file selects the tutorial
  // component for it.
  Transform* later = built->transform().Find("EnemyGroups/Later");
  ASSERT_NE(later, nullptr);
  auto* tutor = later->gameObject().GetComponent<TutorEnemyGroup>();
  ASSERT_NE(tutor, nullptr);
  EXPECT_TRUE(tutor->isTutor) << "hidden while the tutorial is still to come";
}

}  // namespace
}  // namespace sf::testing
