/*
 * Covers saving from three sides: preferences that survive a reload, file writes that replace the
 * old file whole or not at all, and records turned to JSON and back. The record tests use one
 * struct whose Fields method lists its members for both directions. Faulty input is the main
 * concern: damaged preferences fall back to defaults, and record faults are reported by field
 * name.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(Storage, PrefsSurviveAReloadAndAreWrittenAtTheEndOfAFrame) {
  testing::TempFolder dir;
  {
    testing::HeadlessHarness h;
    Storage& s = h.world().Get<Storage>();
    s.Open(dir.path());
    s.prefs().SetInt("Coins", 120);
    s.prefs().SetInt("CurrentLevel", 3);
    // SetInt changes memory only; the file appears when the frame ends.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
    h.StepFrames(1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json"));
    s.prefs().SetInt("Coins", 130);
    s.prefs().SetInt("Coins", 140);
    h.StepSeconds(Storage::kCommitEverySeconds);
    // The first write came with the first frame, the second took 130 and 140 together.
    EXPECT_EQ(s.writesDone(), 2);  // one write for the changes of a commit interval
  }
  testing::HeadlessHarness h;
  Storage& s = h.world().Get<Storage>();
  s.Open(dir.path());
  EXPECT_EQ(s.prefs().GetInt("Coins"), 140);
  EXPECT_EQ(s.prefs().GetInt("CurrentLevel"), 3);
  EXPECT_EQ(s.prefs().GetInt("Missing", -5), -5);
}

TEST(Storage, DamagedPrefsAreMovedAsideAndDefaultsUsed) {
  // In turn: cut short, not an object, a value of the wrong type, and a number too large for an
  // int.
  for (const char* text :
       {"{\"Coins\": 12", "[1,2]", "{\"Coins\": \"many\"}", "{\"Coins\": 1e12}"}) {
    testing::TempFolder dir;
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "prefs.json", text));
    testing::HeadlessHarness h;
    Storage& s = h.world().Get<Storage>();
    s.Open(dir.path());
    // The default is used even where 12 could still be made out, so a damaged file is not read in
    // part.
    EXPECT_EQ(s.prefs().GetInt("Coins", 0), 0) << text;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.corrupt")) << text;
    h.ExpectError("prefs.json is damaged");
  }
}

TEST(FileIo, InterruptedWriteLeavesTheOldFileIntact) {
  testing::TempFolder dir;
  const auto file = dir.path() / "save.json";
  ASSERT_TRUE(WriteFileAtomic(file, "old contents"));
  // The new text is refused just before it would replace the old file, as if the program had
  // stopped there.
  SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(file, "new contents that never land", &error));
  SetBeforeRenameHookForTests(nullptr);
  EXPECT_EQ(error, "interrupted before rename");
  EXPECT_EQ(ReadTextFile(file).text, "old contents");
  // A file that does not exist is marked as missing, which sets it apart from an empty one.
  EXPECT_TRUE(ReadTextFile(dir.path() / "nothing").missing);
}

struct Stats {
  int level = 1;
  float speed = 2.5f;
  std::string name = "tank";
  bool built = false;
  std::vector<int> prices{1, 2};
  // One list serves writing and reading, and its order is the order of the JSON keys. A member
  // left out here is neither saved nor restored.
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("speed", speed);
    v("name", name);
    v("built", built);
    v("prices", prices);
  }
};

TEST(JsonRecord, RoundTripInDeclarationOrderAndStrictReading) {
  Stats s;
  // These differ from the defaults, so finding them in the second record proves they were read
  // from the text.
  s.level = 4;
  s.prices = {5, 6, 7};
  const std::string text = RecordToText(s, -1);
  EXPECT_EQ(text, R"({"level":4,"speed":2.5,"name":"tank","built":false,"prices":[5,6,7]})");
  Stats back;
  ASSERT_TRUE(RecordFromText(text, back));
  EXPECT_EQ(back.level, 4);
  EXPECT_EQ(back.prices, (std::vector<int>{5, 6, 7}));

  struct Case {
    const char* text;
    const char* error;
  };
  // Each text has a single fault, so one message is expected. Reading is strict both ways: a
  // missing field and an unknown one both fail, and 4.5 is not rounded to fit an int.
  for (const Case& c : {
           Case{R"({"level":4,"speed":2.5,"name":"t","built":false})", "missing field \"prices\""},
           Case{R"({"level":4.5,"speed":2.5,"name":"t","built":false,"prices":[]})",
                "field \"level\" is not an integer"},
           Case{R"({"level":4,"speed":2.5,"name":"t","built":false,"prices":[],"extra":1})",
                "field \"extra\" is unknown"},
           Case{R"({"level":4,"speed":2.5,"name":"t","built":false,"prices":["x"]})",
                "field \"prices[0]\" is not an integer"},
           Case{R"({"level":4,)", "not valid JSON"},
       }) {
    Stats r;
    std::string error;
    EXPECT_FALSE(RecordFromText(c.text, r, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(JsonRecord, EveryFaultOfATextIsListedAndTheRestIsRead) {
  Stats r;
  // Faults of known fields come first, in the order Fields lists them, followed by unknown fields.
  // Reading goes on after a fault, so one pass reports them all.
  EXPECT_EQ(
      RecordFaultsFromText(
          R"({"level":"four","name":"t","built":false,"prices":[3,"x",5,null],"a":1,"b":2})", r),
      (std::vector<std::string>{
          "field \"level\" is not an integer",
          "missing field \"speed\"",
          "field \"prices[1]\" is not an integer",
          "field \"prices[3]\" is not an integer",
          "field \"a\" is unknown",
          "field \"b\" is unknown",
      }));
  EXPECT_EQ(r.name, "t");
  // Bad elements become 0 and keep their places, so the 5 stays at index 2.
  EXPECT_EQ(r.prices, (std::vector<int>{3, 0, 5, 0}));
  EXPECT_EQ(RecordFaultsFromText(RecordToText(Stats{}), r), std::vector<std::string>{});
  // A text that is not an object, or not JSON at all, gives one fault for the whole and no list of
  // missing fields.
  EXPECT_EQ(RecordFaultsFromText("[1]", r), std::vector<std::string>{"not a JSON object"});
  EXPECT_EQ(RecordFaultsFromText("{", r), std::vector<std::string>{"not valid JSON"});
}

}  // namespace
}  // namespace sf
