#include "game/combat/stats_handler.h"

#include <gtest/gtest.h>

#include "engine/storage/json_record.h"
#include "game/combat/npc_data.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(StatsHandler, FollowsItsBarrackUntilDisabled) {
  testing::HeadlessHarness h;
  auto& barrack = h.world().CreateObject("Barrack").AddComponent<BarrackUpgrader>();
  auto& unit = h.world().CreateObject("Soldier").AddComponent<StatsHandler>();
  int changes = 0;
  unit.StatsChanged.Subscribe([&] { ++changes; });
  EXPECT_EQ(unit.Stats().health, 0);

  unit.SetUpgrader(barrack);
  NPCData soldier;
  soldier.healthPoints = 12.9f;
  soldier.movementSpeed = 3.5f;
  soldier.triggerDistance = 6;
  barrack.SeedFrom(soldier);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(unit.Stats().health, 12.9f);
  EXPECT_EQ(TruncateHealth(unit.Stats().health), 12);

  unit.SetEnabled(false);
  barrack.SetStats({20, 4, 6});
  EXPECT_EQ(changes, 1);
}

TEST(NPCData, TruncatesHealthTowardZeroAndReadsStrictly) {
  for (auto [in, out] : {std::pair{9.9f, 9},
                         {-0.5f, 0},
                         {-3.7f, -3},
                         {0.0f, 0},
                         {1e20f, std::numeric_limits<int>::max()}})
    EXPECT_EQ(TruncateHealth(in), out) << in;
  NPCData data;
  Json j = RecordToJson(data);
  j.erase("lootCount");
  std::string error;
  EXPECT_FALSE(RecordFromJson(j, data, &error));
  EXPECT_EQ(error, "missing field \"lootCount\"");
}

}  // namespace
}  // namespace sf
