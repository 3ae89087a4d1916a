#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/level_catalog.h"
#include "game/content/unit_names.h"
#include "game/templates/tower_template.h"
#include "game/templates/unit_templates.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

const std::filesystem::path& ShippedData() {
  static const std::filesystem::path data = std::filesystem::path(STEELFRONT_SOURCE_DIR) / "data";
  return data;
}

// What a level's enemies can take and deal: their health summed, and their damage per second
// summed, each unit firing once per period of its record (a shot, then its cooldown, aim and
// freeze). A tower counts its stones and its gunner.
struct Threat {
  double health = 0;
  double damagePerSecond = 0;
  double Rating() const { return health * damagePerSecond; }
};

class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(h.world().Get<LevelCatalog>().Load(ShippedData(), &error)) << error;
    auto units = unit_scene::LoadContent(ShippedData(), &error);
    ASSERT_TRUE(units) << error;
    units_ = std::move(*units);
    auto towers = tower_scene::LoadContent(ShippedData(), &error);
    ASSERT_TRUE(towers) << error;
    towers_ = std::move(*towers);
  }

  void AddUnit(const std::string& name, Threat& threat) const {
    const auto unit = units_.find(name);
    ASSERT_NE(unit, units_.end()) << name;
    const NPCData& d = *unit->second;
    const double period = 1 / d.attackSpeed + d.cooldownTime + d.aimTime + d.freezeTime;
    threat.health += d.healthPoints;
    threat.damagePerSecond += d.damagePoints / period;
  }

  Threat ThreatOf(const LevelLayout& level) const {
    Threat threat;
    for (const LayoutEnemyGroup& group : level.enemyGroups)
      for (const LayoutEnemy& member : group.members) {
        if (const auto tower = towers_.find(member.unit); tower != towers_.end()) {
          threat.health += tower->second->healthPoints;
          AddUnit(unit_names::TOWER_GUNNER, threat);
        } else {
          AddUnit(member.unit, threat);
        }
      }
    return threat;
  }

  const std::vector<LevelLayout>& Levels() { return h.world().Get<LevelCatalog>().levels(); }

  HeadlessHarness h;
  unit_scene::UnitContent units_;
  tower_scene::TowerContent towers_;
};

// Each is played to a win in the whole-level tests.
TEST_F(ShippedLevels, TheCatalogueListsAtLeastEightLevelsThatAllLoad) {
  EXPECT_GE(Levels().size(), 8u);
}

TEST_F(ShippedLevels, EachLevelsEnemiesAreAtLeastAsDangerousAsThePreviousLevels) {
  ASSERT_FALSE(Levels().empty());
  double previous = 0;
  for (size_t i = 0; i < Levels().size(); ++i) {
    const Threat threat = ThreatOf(Levels()[i]);
    EXPECT_GT(threat.Rating(), 0) << "level " << i + 1 << " has no enemy";
    EXPECT_GE(threat.Rating(), previous)
        << "level " << i + 1 << ": " << threat.health << " health x " << threat.damagePerSecond
        << " damage per second falls below level " << i;
    previous = threat.Rating();
  }
}

}  // namespace
}  // namespace sf::testing
