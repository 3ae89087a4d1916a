/*
 * Checks how records and lists travel through Saver to disk and back, including damaged files,
 * refused names and interrupted writes. Saver works on the Storage that the fixture opens on a
 * temporary folder; a save is held in memory first and reaches the disk on Flush or on a later
 * retry. Tests therefore flush before they read a file directly, and write files directly when
 * they need content that Saver would not produce.
 */
#include "game/save/saver.h"

#include <gtest/gtest.h>

#include "engine/storage/folder_lock.h"
#include "engine/storage/storage.h"
#include "game/player/player_stats.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// The visitor calls in Fields supply the JSON keys and also their order in the saved text. These
// names match those of PlayerStats, but this record carries no limits on its values.
struct Stats {
  float speedPoint = 0;
  int healthPoint = 0;
  int damagePoint = 0;
  template <class V>
  void Fields(V& v) {
    v("speedPoint", speedPoint);
    v("healthPoint", healthPoint);
    v("damagePoint", damagePoint);
  }
};

// The numbers are what ends up in the saved list, so changing them would change the meaning of
// existing files.
enum class SkinState : int32_t { OnSale = 0, Purchased = 1, Selected = 2 };

class SaverTest : public ::testing::Test {
 protected:
  SaverTest() { h.world().Get<Storage>().Open(folder.path()); }
  std::string OnDisk(const std::string& name) {
    // Without the flush the file could still be missing or old, because Save leaves the write
    // pending.
    h.world().Get<Storage>().Flush();
    return ReadTextFile(folder.path() / name).text;
  }
  // Members are destroyed in reverse order, so the harness and its open storage go before the
  // folder they use. Swapping the two would remove the folder first.
  testing::TempFolder folder;
  testing::HeadlessHarness h;
};

TEST_F(SaverTest, SuffixIsAddedEvenToNamesEndingInJson) {
  Saver::Save(Stats{1.5f, 200, 30}, "Player_Stats.json");
  const std::string text = OnDisk("Player_Stats.json.json");
  EXPECT_NE(text.find('\n'), std::string::npos) << "Save writes indented JSON";
  EXPECT_LT(text.find("speedPoint"), text.find("healthPoint"));
  EXPECT_LT(text.find("healthPoint"), text.find("damagePoint"));
  const auto back = Saver::LoadRecord<Stats>("Player_Stats.json");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->healthPoint, 200);
  EXPECT_FLOAT_EQ(back->speedPoint, 1.5f);
  // This name maps to Player_Stats.json, which does not exist; the record was written to
  // Player_Stats.json.json.
  EXPECT_FALSE(Saver::Load("Player_Stats"));
}

TEST_F(SaverTest, ListsRoundTripInOrderOnOneLine) {
  // A list that was never saved reads as empty, just as a damaged one does.
  EXPECT_TRUE(Saver::TryLoadListFromJson<SkinState>("SkinButtonSave").empty());
  Saver::SaveListToJson(
      std::vector<SkinState>{SkinState::Selected, SkinState::OnSale, SkinState::Purchased},
      "SkinButtonSave");
  // Each state is stored as its number, so Selected, OnSale, Purchased become 2, 0, 1.
  EXPECT_EQ(OnDisk("SkinButtonSave.json"), R"({"Items":[2,0,1]})");
  EXPECT_EQ(Saver::TryLoadListFromJson<SkinState>("SkinButtonSave"),
            (std::vector<SkinState>{SkinState::Selected, SkinState::OnSale, SkinState::Purchased}));
}

TEST_F(SaverTest, DamagedFilesAreMovedAsideAndReadAsDefaults) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"bad JSON", "{\"speedPoint\": 1,"},
      {"wrong type", R"({"speedPoint": 1, "healthPoint": "many", "damagePoint": 3})"},
      {"missing field", R"({"speedPoint": 1, "healthPoint": 2})"},
      {"not an object", "[1, 2, 3]"},
  };
  h.ExpectError("Stats.json is damaged");
  // The index counts from 0: in [1, "x"] the faulty entry is the second one, Items[1].
  h.ExpectError("Skins.json is damaged (field \"Items[1]\" is not an integer)");
  // Each copy set aside keeps its own name.
  const char* asideNames[] = {"Stats.json.corrupt", "Stats.json.corrupt-2", "Stats.json.corrupt-3",
                              "Stats.json.corrupt-4"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Every pass writes the same file name again, which is what forces the numbered copies -2, -3
    // and -4.
    WriteFileAtomic(folder.path() / "Stats.json", c.text);
    // Messages from an earlier case would satisfy the check for "damaged" below, so the log starts
    // empty each time.
    h.log().Clear();
    const Stats s = Saver::TryLoadFromJson<Stats>("Stats");
    EXPECT_EQ(s.healthPoint, 0);
    EXPECT_TRUE(h.log().Contains("damaged"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Stats.json"));
    // The copy set aside holds the damaged text unchanged, so nothing of the player's file is
    // lost.
    EXPECT_EQ(ReadTextFile(folder.path() / asideNames[i]).text, c.text);
  }
  WriteFileAtomic(folder.path() / "Skins.json", R"({"Items": [1, "x"]})");
  EXPECT_TRUE(Saver::TryLoadListFromJson<SkinState>("Skins").empty());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Skins.json.corrupt"));
}

TEST_F(SaverTest, NamesThatCouldLeaveTheFolderAreRefused) {
  h.ExpectError("refused: it holds a path separator");
  h.ExpectError("refused: it names a folder");
  h.ExpectError("refused: it is empty");
  h.ExpectError("refused: it holds a control character");
  for (const char* name : {"../escape", "/tmp/abs", "a/b", "a\\b", "..", "", "bad\nname"}) {
    SCOPED_TRACE(name);
    h.log().Clear();
    Saver::Save(Stats{}, name);
    EXPECT_FALSE(Saver::Load(name));
    EXPECT_TRUE(h.log().Contains("refused"));
  }
  // If a refused save had been queued after all, this flush would write it and the folder listing
  // below would show it.
  h.world().Get<Storage>().Flush();
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename(), FolderLock::kFileName);
  Saver::Save(Stats{}, "Odd name.v2");  // other names are used as given
  EXPECT_FALSE(OnDisk("Odd name.v2.json").empty());
}

TEST_F(SaverTest, ATornWriteLeavesTheLastGoodFileAndIsTriedAgain) {
  h.ExpectError("Progress cannot be saved: interrupted before rename");
  Saver::Save(Stats{1, 100, 10}, "HEALTH_SAVE.json");
  h.world().Get<Storage>().Flush();
  // Returning false from the hook stops the write after the new text is prepared but before it
  // replaces the old file, as a crash at that point would.
  SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
  Saver::Save(Stats{2, 999, 20}, "HEALTH_SAVE.json");
  h.world().Get<Storage>().Flush();
  // The hook has to be removed before time moves on, or the retry below would be interrupted as
  // well.
  SetBeforeRenameHookForTests(nullptr);
  Stats onDisk;
  ASSERT_TRUE(RecordFromText(ReadTextFile(folder.path() / "HEALTH_SAVE.json.json").text, onDisk));
  EXPECT_EQ(onDisk.healthPoint, 100);
  EXPECT_EQ(Saver::LoadRecord<Stats>("HEALTH_SAVE.json")->healthPoint, 999)
      << "memory keeps the newer record";
  // Steps just past the retry interval. No further Save or Flush is called, so the storage itself
  // must repeat the failed write.
  h.StepSeconds(Storage::kRetrySeconds + 0.1);
  ASSERT_TRUE(RecordFromText(ReadTextFile(folder.path() / "HEALTH_SAVE.json.json").text, onDisk));
  EXPECT_EQ(onDisk.healthPoint, 999);
}

TEST_F(SaverTest, NumbersOutsideTheirFieldOrMeaningMakeTheRecordDamaged) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The integers sit at the edges of wider types: 2^64 - 1, 2^31 (one more than an int holds) and
  // the lowest 64-bit value. 1e39 is too large for a float. The last three fit their types but
  // break the record's own limits: health and speed must be above 0, and speed at most 1000.
  const Case cases[] = {
      {R"({"speedPoint": 1, "healthPoint": 18446744073709551615, "damagePoint": 3})",
       "\"healthPoint\" is out of range"},
      {R"({"speedPoint": 1, "healthPoint": 2147483648, "damagePoint": 3})",
       "\"healthPoint\" is out of range"},
      {R"({"speedPoint": 1e39, "healthPoint": 2, "damagePoint": 3})",
       "\"speedPoint\" is out of range"},
      {R"({"speedPoint": 1, "healthPoint": 2, "damagePoint": -9223372036854775808})",
       "\"damagePoint\" is out of range"},
      {R"({"speedPoint": 1, "healthPoint": 0, "damagePoint": 3})",
       "\"healthPoint\" is out of range"},
      {R"({"speedPoint": 0, "healthPoint": 2, "damagePoint": 3})",
       "\"speedPoint\" is out of range"},
      {R"({"speedPoint": 1000.5, "healthPoint": 2, "damagePoint": 3})",
       "\"speedPoint\" is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerStats stats;
    std::string error;
    EXPECT_FALSE(RecordFromText(c.text, stats, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The limits themselves are accepted: speed 1000 and the largest int for health. Damage has no
  // lower limit of 0, so -5 passes.
  PlayerStats fine;
  EXPECT_TRUE(RecordFromText(
      R"({"speedPoint": 1000, "healthPoint": 2147483647, "damagePoint": -5})", fine));
}

}  // namespace
}  // namespace sf
