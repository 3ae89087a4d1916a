/*
 * Checks that storage saves the changes of a frame together or not at all, and keeps running when
 * the disk fails. A commit writes a journal first and then renames files into place; opening the
 * folder finishes a complete journal and discards an incomplete one. PayFrame changes a preference
 * and a record together, then steps one commit interval. A hook called before each rename lets the
 * tests refuse it, which stands in for a crash or a failing disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/file_io.h"
#include "engine/storage/frame_journal.h"
#include "engine/storage/storage.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps newlines as given, and the temporary stream closes the file before the
// function returns.
void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
std::string OnDisk(const fs::path& path) { return ReadTextFile(path).text; }

// A folder whose frame sets the coins and a spot record together, as a pay-in does; each
// payment gets a commit of its own.
struct PayFrame {
  testing::HeadlessHarness h;
  Storage& s = h.world().Get<Storage>();
  void Pay(int coins, const std::string& spot) {
    s.prefs().SetInt("Coins", coins);
    s.Write("Spot.json", spot);
    h.StepSeconds(Storage::kCommitEverySeconds);
  }
};

TEST(FrameCommit, AKillBetweenTheRenamesOfAFrameIsRolledForwardAtTheNextStart) {
  testing::TempFolder dir;
  {
    PayFrame run;
    run.h.ExpectError("Progress cannot be saved: interrupted before rename");
    run.s.Open(dir.path());
    // The baseline on disk: saved in full before the hook is set, so an old state and a new one
    // can be told apart.
    run.Pay(100, "paid 0");
    // Dies after the journal and the first rename: every later rename is lost.
    bool renamedOne = false;
    // Returning false makes that rename fail. The journal passes, then one data file, and each
    // later one is refused.
    SetBeforeRenameHookForTests([&](const fs::path& p) {
      if (p.filename() == FrameJournal::kFileName) return true;
      const bool go = !renamedOne;
      renamedOne = true;
      return go;
    });
    run.Pay(90, "paid 10");
    // The journal must outlast the failed commit, since it holds the only complete copy on disk of
    // the new state.
    EXPECT_TRUE(fs::exists(dir.path() / FrameJournal::kFileName));
    EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 10") << "one file went ahead";
    EXPECT_EQ(OnDisk(dir.path() / "prefs.json").find("90"), std::string::npos);
  }
  // The hook is global, so it has to go before the next store opens, or the renames that finish
  // the journal would be refused too.
  SetBeforeRenameHookForTests(nullptr);
  PayFrame next;
  next.s.Open(dir.path());
  // No frame has been stepped: Open alone completes the commit.
  EXPECT_EQ(next.s.prefs().GetInt("Coins"), 90);
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 10");
  EXPECT_FALSE(fs::exists(dir.path() / FrameJournal::kFileName));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << entry.path();
}

TEST(FrameCommit, AnIncompleteJournalIsDiscardedAndTheFilesKept) {
  testing::TempFolder dir;
  Put(dir.path() / "Spot.json", "paid 0");
  const std::string journal =
      FrameJournal::Encode({{"Spot.json", "paid 10"}, {"prefs.json", "{\"Coins\": 90}"}});
  // Cutting three bytes off the end makes the journal incomplete. Applying the part that can still
  // be read could pair a new spot with old coins, so none of it is used.
  Put(dir.path() / FrameJournal::kFileName, journal.substr(0, journal.size() - 3));
  PayFrame run;
  run.s.Open(dir.path());
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 0");
  EXPECT_FALSE(fs::exists(dir.path() / FrameJournal::kFileName));
  EXPECT_TRUE(run.h.log().Contains("incomplete save journal"));
}

TEST(FrameCommit, JournalKeepsAnyBytesAndRejectsEveryCutOrForeignText) {
  // The length 7 is given because the text starts with a zero byte, where an ordinary literal
  // would end. Newlines and digits inside the contents must not be mistaken for the journal's own
  // structure.
  const FileContents files{
      {"a.json", "line\nwith 3\n\n"}, {"b", std::string("\0\xff end\n", 7)}, {"empty", ""}};
  const std::string text = FrameJournal::Encode(files);
  EXPECT_EQ(FrameJournal::Decode(text), files);
  // Tries each proper prefix, from the empty text to all but the last byte.
  for (size_t cut = 0; cut < text.size(); ++cut)
    EXPECT_FALSE(FrameJournal::Decode(text.substr(0, cut))) << cut;
  EXPECT_FALSE(FrameJournal::Decode(text + "x"));
  EXPECT_FALSE(FrameJournal::Decode("{\"Coins\": 1}"));
}

TEST(Storage, AFileThatCannotBeReadIsNeverWrittenAndTheNoticeIsGivenOnce) {
  testing::TempFolder dir;
  // A directory under the file's name exists but cannot be read as a file, so storage must not
  // treat it as missing and start afresh over it.
  fs::create_directories(dir.path() / "prefs.json" / "inside");  // reads fail, as on a bad sector
  fs::create_directories(dir.path() / "Spot.json" / "inside");
  PayFrame run;
  run.h.ExpectError("Progress cannot be saved");
  EXPECT_EQ(run.s.Open(dir.path()), Storage::OpenResult::Ready);
  EXPECT_FALSE(run.s.Read("Spot.json").ok);
  EXPECT_FALSE(run.s.Read("Spot.json").ok) << "runs on defaults from then on";
  // The last round sets 100 + 59 = 159 and writes paid 59, the values expected from memory below.
  for (int i = 0; i < 60; ++i) run.Pay(100 + i, "paid " + std::to_string(i));
  EXPECT_EQ(run.s.prefs().GetInt("Coins"), 159) << "memory goes on";
  EXPECT_EQ(run.s.Read("Spot.json").text, "paid 59");
  EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.json" / "inside"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "Spot.json" / "inside"));
  EXPECT_FALSE(run.s.cannotSaveReason().empty());
  EXPECT_EQ(run.h.log().Count("Progress cannot be saved"), 1u);
  EXPECT_EQ(run.h.log().Count("cannot be read"), 2u) << "one line for each file";
}

TEST(Storage, AFailingCommitIsLoggedOnceKeptPendingAndRetried) {
  testing::TempFolder dir;
  PayFrame run;
  run.h.ExpectError("Progress cannot be saved: interrupted before rename");
  run.s.Open(dir.path());
  run.Pay(10, "paid 0");
  // Even the journal is refused here, so no commit can begin and the disk keeps the first payment.
  SetBeforeRenameHookForTests([](const fs::path&) { return false; });
  for (int i = 1; i <= 120; ++i) run.Pay(10 + i, "paid " + std::to_string(i));
  EXPECT_FALSE(run.s.cannotSaveReason().empty());
  EXPECT_EQ(run.h.log().Count("Progress cannot be saved"), 1u);
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 0");
  SetBeforeRenameHookForTests(nullptr);
  // The small extra carries the clock past the retry time. Nothing new is written, so it is the
  // pending change that gets saved.
  run.h.StepSeconds(Storage::kRetrySeconds + 0.1);
  EXPECT_TRUE(run.s.cannotSaveReason().empty());
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 120");
  EXPECT_TRUE(run.h.log().Contains("Progress is saved again"));
}

TEST(Storage, AFolderThatIsAFileRunsInMemoryWithOneNotice) {
  testing::TempFolder dir;
  Put(dir.path() / "data", "not a folder");
  PayFrame run;
  run.h.ExpectError("Progress cannot be saved");
  EXPECT_EQ(run.s.Open(dir.path() / "data"), Storage::OpenResult::InMemoryOnly);
  for (int i = 0; i < 60; ++i) run.Pay(i, "paid");
  EXPECT_EQ(run.s.prefs().GetInt("Coins"), 59);
  EXPECT_EQ(run.s.Read("Spot.json").text, "paid");
  EXPECT_EQ(OnDisk(dir.path() / "data"), "not a folder");
  EXPECT_EQ(run.h.log().Count("Progress cannot be saved"), 1u);
  // The sixty payments add no other line either; the log holds just the one notice.
  EXPECT_EQ(run.h.log().lines().size(), 1u);
}

TEST(Storage, StaleTemporaryFilesAreClearedAndOneThatCannotBeDoesNotBlockSaving) {
  testing::TempFolder dir;
  // A directory that is not empty cannot be removed like a file, so this leftover stays and saving
  // has to work around it.
  fs::create_directories(dir.path() / "prefs.json.tmp" / "inside");
  Put(dir.path() / "Spot.json.tmp-77-3", "half a rec");
  PayFrame run;
  run.s.Open(dir.path());
  EXPECT_FALSE(fs::exists(dir.path() / "Spot.json.tmp-77-3"));
  run.Pay(5, "paid");
  EXPECT_NE(OnDisk(dir.path() / "prefs.json").find('5'), std::string::npos);
  EXPECT_TRUE(run.s.cannotSaveReason().empty());
}

TEST(Storage, ChangesBetweenCommitsJoinTheNextOne) {
  testing::TempFolder dir;
  PayFrame run;
  run.s.Open(dir.path());
  run.s.Write("Spot.json", "paid 1");
  run.s.Flush();
  // Counted after the Flush, so the difference below covers only the later changes.
  const int commits = run.s.writesDone();
  for (int i = 2; i <= 10; ++i) {
    run.s.prefs().SetInt("Coins", i);
    run.s.Write("Spot.json", "paid " + std::to_string(i));
    run.h.StepFrames(1);
  }
  // Nine frames are shorter than a commit interval, so the disk still shows the flushed text.
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 1");
  run.h.StepSeconds(Storage::kCommitEverySeconds);
  EXPECT_EQ(run.s.writesDone() - commits, 1);
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "paid 10");
}

TEST(Storage, ASecondStoreOnTheSameFolderIsRefused) {
  testing::TempFolder dir;
  PayFrame first, second;
  EXPECT_EQ(first.s.Open(dir.path()), Storage::OpenResult::Ready);
  EXPECT_EQ(second.s.Open(dir.path()), Storage::OpenResult::TakenByAnother);
  // The refused store goes on in memory; its payment must not reach the folder the first one
  // holds.
  second.Pay(1, "second");
  first.Pay(2, "first");
  EXPECT_EQ(OnDisk(dir.path() / "Spot.json"), "first");
  // Opening another folder releases the lock on this one, so the second store can now take it.
  first.s.Open(dir.path() / "elsewhere");
  EXPECT_EQ(second.s.Open(dir.path()), Storage::OpenResult::Ready)
      << "the lock goes with the store";
}

}  // namespace
}  // namespace sf
