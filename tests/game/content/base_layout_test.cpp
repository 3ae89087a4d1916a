/*
 * Writes level layouts as JSON to a temporary folder, loads them through the level catalog and
 * checks their building content: good data becomes objects in the instantiated level, bad data is
 * refused with a message. A test changes the levels member and then calls Load, which writes the
 * files, fills the catalog, loads the barrack kinds and registers the templates, in that order.
 * Load stops with false when the catalog refuses, so a bad set registers no templates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "game/content/level_catalog.h"
#include "game/templates/barrack_template.h"
#include "game/templates/level_template.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Has no build spots, tour or coins, so a case that adds one bad value gives the loader a single
// thing to refuse.
LevelLayout MinimalLevel() {
  LevelLayout l;
  l.position = {0, 0, 0};
  l.playerStart = {0, 0, 0};
  const LayoutBox box{{0, 0, 0}, {10, 1, 10}};
  l.ground = l.baseArea = l.battleStartZone = l.upgradeArea = l.healArea = box;
  l.walkable = {box};
  return l;
}

// Writes three levels (the fewest the loop allows) and reads them back.
struct BaseLayoutTest : ::testing::Test {
  testing::TempFolder folder;
  testing::HeadlessHarness h;
  std::vector<LevelLayout> levels{MinimalLevel(), MinimalLevel(), MinimalLevel()};

  bool Load(std::string* error) {
    const auto dir = folder.path() / "levels";
    std::filesystem::create_directories(dir);
    LevelList list;
    for (size_t i = 0; i < levels.size(); ++i) {
      // File names count from 1 and the vector from 0, so a fault put in levels[2] is reported
      // against level3.json.
      list.levels.push_back("level" + std::to_string(i + 1) + ".json");
      EXPECT_TRUE(WriteFileAtomic(dir / list.levels.back(), RecordToText(levels[i])));
    }
    EXPECT_TRUE(WriteFileAtomic(dir / "levels.json", RecordToText(list)));
    if (!h.world().Get<LevelCatalog>().Load(folder.path(), error)) return false;
    // A failure here fails the test directly; the false result is kept for a refusal by the
    // catalog.
    EXPECT_TRUE(h.world().Get<BarrackKinds>().Load(SF_GAME_FIXTURES, error)) << *error;
    RegisterLevelTemplates(h.world());
    return true;
  }
};

TEST_F(BaseLayoutTest, BaseContentLoadsAndBuildsItsSpots) {
  levels[0].buildSpots = {{"Infantry", 100, {5, 0, 5}, "rifleman", 2},
                          {"Tanks", 300, {-5, 0, 5}, "tank", 2}};
  levels[0].buildingTour = {"Tanks", "Infantry"};
  levels[0].coins = {{1, 0, 1}, {2, 0, 1}};
  levels[1].buildSpots = {{"Infantry2", 150, {5, 0, 5}, "rifleman", 2}};
  std::string error;
  ASSERT_TRUE(Load(&error)) << error;
  GameObject* level = h.world().Instantiate(LevelCatalog::TemplateName(0), nullptr, {}, kIdentity);
  ASSERT_NE(level, nullptr);
  // The kind decides the child built under a spot: BuildSpot for the rifleman, Factory for the
  // tank.
  EXPECT_NE(level->transform().Find("BuildSpots/Infantry/BuildSpot"), nullptr);
  EXPECT_NE(level->transform().Find("BuildSpots/Tanks/Factory"), nullptr);
  EXPECT_NE(level->transform().Find("BuildingViewer"), nullptr);
}

TEST_F(BaseLayoutTest, BadBaseContentNamesFileAndField) {
  struct Case {
    std::function<void(std::vector<LevelLayout>&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[](auto& l) {
         l[0].buildSpots = {{"A", 10, {0, 0, 0}, "rifleman", 2},
                            {"A", 10, {1, 0, 0}, "rifleman", 2}};
       },
       "level1.json: field \"buildSpots[1].barrackName\": build spot name \"A\" is already used "
       "in level1.json"},
      {[](auto& l) {
         // Names must be unique over the whole set, not just within a level: the repeat is
         // reported in level 3 and the message points back to level 1.
         l[0].buildSpots = {{"A", 10, {0, 0, 0}, "rifleman", 2}};
         l[2].buildSpots = {{"A", 10, {0, 0, 0}, "rifleman", 2}};
       },
       "level3.json: field \"buildSpots[0].barrackName\": build spot name \"A\" is already used "
       "in level1.json"},
      {[](auto& l) {
         l[1].buildSpots = {{"B", -1, {0, 0, 0}, "rifleman", 2}};
       },
       "level2.json: field \"buildSpots[0].prise\" must not be negative"},
      {[](auto& l) {
         l[1].buildSpots = {{"../B", 1, {0, 0, 0}, "rifleman", 2}};
       },
       "field \"buildSpots[0].barrackName\" must be a plain"},
      {[](auto& l) {
         l[1].buildSpots = {{"B", 1, {0, 0, 0}, "medics", 2}};
       },
       "level2.json: field \"buildSpots[0].kind\" names no kind of barrack: \"medics\""},
      {[](auto& l) { l[0].buildingTour = {"Nowhere"}; }, "\"buildingTour\" names \"Nowhere\""},
      {[](auto& l) {
         l[0].coins = {{1, 2}};
       },
       "field \"coins[0]\" must hold 3 numbers"},
  };
  for (const Case& c : cases) {
    // Rebuilt for every case, or faults from earlier cases would remain and could be reported
    // first.
    levels = {MinimalLevel(), MinimalLevel(), MinimalLevel()};
    c.spoil(levels);
    std::string error;
    EXPECT_FALSE(Load(&error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // One bad file must leave the catalog with no levels, even when the other two are good.
    EXPECT_TRUE(h.world().Get<LevelCatalog>().levels().empty());
  }
}

}  // namespace
}  // namespace sf
