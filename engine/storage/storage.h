#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/frame_journal.h"
#include "engine/storage/prefs.h"

namespace sf {

// The world's persistent data folder. Writes are committed all or nothing and durably (see
// FrameJournal): at the end of a frame, at most every kCommitEverySeconds, since each commit
// waits for the disk; what changes in between joins the next commit. A commit that fails
// stays pending and is tried again; while progress cannot be saved the store says so once
// and keeps everything in memory. A file that exists but cannot be read is never written.
class Storage : public Subsystem {
 public:
  enum class OpenResult { Ready, InMemoryOnly, TakenByAnother };
  static constexpr double kCommitEverySeconds = 0.25;
  static constexpr double kRetrySeconds = 1;

  explicit Storage(World& world);
  ~Storage() override;

  // Points the store at a folder (see ResolveDataFolder), locks it, finishes a commit that a
  // crash cut short, and loads the preferences. TakenByAnother: another instance holds the
  // folder and nothing is read or written.
  OpenResult Open(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  // Whether the folder is open, locked and a folder: false while everything stays in memory.
  bool usable() const { return usable_; }
  std::filesystem::path PathOf(std::string_view fileName) const { return folder_ / fileName; }

  Prefs& prefs() { return prefs_; }

  // Whole-file text read of a file in the data folder (pending writes are seen).
  ReadResult Read(std::string_view fileName);
  void Write(std::string_view fileName, std::string text);
  bool Exists(std::string_view fileName) const;
  // Renames a damaged file to "<file>.corrupt" (or a further free name, keeping earlier
  // copies); the path it went to, or nothing with the reason.
  std::optional<std::filesystem::path> MoveAside(std::string_view fileName, std::string* error);
  // Commits everything pending now (pause, focus loss and quit do this).
  void Flush();

  // Why progress cannot be saved right now; empty while saving works.
  const std::string& cannotSaveReason() const { return trouble_; }
  int writesDone() const { return writesDone_; }

 private:
  void EndOfFrame();
  void LoadPrefs();
  void RollForwardJournal();
  void RemoveStaleTemporaries();
  // Keeps a file that cannot be read out of every commit.
  void Hold(const std::string& fileName, const std::string& why);
  void Trouble(const std::string& why);

  World& world_;
  std::filesystem::path folder_;
  FolderLock lock_;
  bool usable_ = false;
  Prefs prefs_;
  FileContents pending_;
  std::map<std::string, std::optional<std::string>, std::less<>> held_;  // in memory only
  std::string trouble_;
  bool commitFailing_ = false;
  double nextCommit_ = 0;  // unscaled seconds
  int writesDone_ = 0;
};

}  // namespace sf
