/*
 * Reads player data from JSON, first the shipped file and then damaged texts, to check that the
 * loader is strict: an unknown key, a missing key, a wrong type, broken JSON and an absent file
 * are each refused with a message that names the file. Two of the damaged texts are edits of a
 * default record, so they follow PlayerData as its fields change.
 */
#include "game/content/data_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/file_io.h"
#include "game/player/player_data.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(DataRecord, ShippedPlayerDataReadsStrictly) {
  std::string error;
  const auto data = LoadDataRecord<PlayerData>(
      std::filesystem::path(STEELFRONT_SOURCE_DIR) / "data/player_data.json", &error);
  ASSERT_TRUE(data) << error;
  EXPECT_GT(data->healthPoint, 0);
  EXPECT_GT(data->movementSpeed, 0);
}

TEST(DataRecord, FaultsNameTheFileAndTheField) {
  testing::TempFolder folder;
  const auto file = folder.path() / "player_data.json";
  struct Case {
    std::string text, expected;
  };
  const std::string good = RecordToText(PlayerData{});
  std::string unknown = good;
  // Index 1 is just after the opening brace, so the new key comes first and its comma keeps the
  // JSON valid.
  unknown.insert(1, "\"turboBoost\": 1,");
  std::string missing = RecordToText(PlayerData{});
  // Cutting the key's last letter also leaves an unknown key behind, yet the missing field is the
  // fault expected in the message.
  missing.replace(missing.find("\"raycastDistance\""), std::string("\"raycastDistance\"").size(),
                  "\"raycastDistanc\"");
  for (const Case& c : std::vector<Case>{
           {unknown, "\"turboBoost\" is unknown"},
           {missing, "missing field \"raycastDistance\""},
           {"{\"healthPoint\": \"many\"}", "\"healthPoint\" is not an integer"},
           {"{ not json", "not valid JSON"},
       }) {
    ASSERT_TRUE(WriteFileAtomic(file, c.text));
    std::string error;
    EXPECT_FALSE(LoadDataRecord<PlayerData>(file, &error));
    EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadDataRecord<PlayerData>(folder.path() / "absent.json", &error));
  EXPECT_NE(error.find("absent.json: file not found"), std::string::npos);
}

}  // namespace
}  // namespace sf
