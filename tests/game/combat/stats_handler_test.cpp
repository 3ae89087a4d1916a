/*
 * Checks how a StatsHandler follows the barrack it is bound to, and how NPCData truncates health
 * and reads a record. Disabling the handler cuts it off from the barrack, and it is enabled and
 * bound again before the next change has to arrive.
 */
#include "game/combat/stats_handler.h"

#include <gtest/gtest.h>

#include "engine/storage/json_record.h"
#include "game/combat/npc_data.h"
#include "tests/game/combat/combat_stand_ins.h"

namespace sf {
namespace {

TEST(StatsHandler, FollowsItsBarrackUntilDisabled) {
  testing::HeadlessHarness h;
  auto& barrack = h.world().CreateObject("Barrack").AddComponent<testing::StandInBarrack>();
  auto& unit = h.world().CreateObject("Soldier").AddComponent<StatsHandler>();
  int changes = 0, given = 0;
  unit.StatsChanged.Subscribe([&] { ++changes; });
  // Compares addresses, so only a call that hands over this very barrack counts.
  unit.UpgraderSet.Subscribe([&](BarrackStatsSource& b) { given += &b == &barrack; });
  EXPECT_EQ(unit.Stats().health, 0);

  unit.SetUpgrader(barrack);
  EXPECT_EQ(given, 1);
  barrack.Set(12.9f, 3.5f);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(unit.Stats().health, 12.9f);
  EXPECT_EQ(TruncateHealth(unit.Stats().health), 12);

  unit.SetEnabled(false);
  barrack.Set(20, 4);
  EXPECT_EQ(changes, 1);
  // Back from its pool and given to the barrack again, it follows it again.
  unit.SetEnabled(true);
  unit.SetUpgrader(barrack);
  barrack.Set(30, 4);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(given, 2);
}

TEST(NPCData, TruncatesHealthTowardZeroAndReadsStrictly) {
  // -0.5 has to give 0 and -3.7 has to give -3, which rules out rounding down. 1e20 is beyond the
  // range of int, where a plain cast is undefined, so it must clamp.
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
