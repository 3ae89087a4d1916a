/*
 * Collects whole-file writes by name in pending_ and commits them together through the frame
 * journal, either when the end-of-frame hook finds nextCommit_ reached or when Flush is called
 * directly. Open has to run first, since Flush returns at once while folder_ is empty. Reads look
 * in pending_, then held_, then on disk, so callers see their own uncommitted text. A file that
 * failed to read gets an entry in held_, which no commit includes. trouble_ keeps the first reason
 * saving fails until a later commit succeeds with nothing held.
 */
#include "engine/storage/storage.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace sf {
namespace {
constexpr const char* kPrefsFile = "prefs.json";
}

Storage::Storage(World& world) : world_(world) {
  // Both hooks capture this, so the store has to stay alive for as long as the world can run them.
  world.AddPhaseHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
  world.AddPhaseHook(FramePhase::Quit, [this] { Flush(); });
}

// Flush reads the world's clock after a commit attempt, so the world must still exist here.
Storage::~Storage() { Flush(); }

Storage::OpenResult Storage::Open(const std::filesystem::path& folder) {
  // Runs while the old folder's lock is still held; after Release another instance could already
  // own that folder.
  Flush();
  lock_.Release();
  folder_ = folder;
  usable_ = false;
  prefs_ = Prefs{};
  pending_.clear();
  held_.clear();
  trouble_.clear();
  commitFailing_ = false;
  nextCommit_ = 0;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string why;
  if (!std::filesystem::is_directory(folder_, ec)) {
    Trouble("the data folder " + folder_.string() + " is not a folder that can be made or used");
  } else {
    switch (lock_.Acquire(folder_, &why)) {
      case FolderLock::Result::TakenByAnother:
        // With folder_ empty, every later Flush returns early, so nothing reaches the other
        // instance's folder.
        folder_.clear();
        return OpenResult::TakenByAnother;
      case FolderLock::Result::Unavailable:
        Trouble(why);
        break;
      case FolderLock::Result::Held:
        usable_ = true;
        break;
    }
  }
  if (usable_) {
    // Both steps change files, so they need the lock. The journal is finished before LoadPrefs, so
    // the preferences come from the completed commit.
    RemoveStaleTemporaries();
    RollForwardJournal();
  }
  LoadPrefs();
  return usable_ ? OpenResult::Ready : OpenResult::InMemoryOnly;
}

void Storage::RemoveStaleTemporaries() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (!IsTemporaryFileName(name)) continue;
    std::error_code removeError;
    // remove would also delete an empty directory, hence the regular-file test before it.
    if (!entry.is_regular_file(removeError) || !std::filesystem::remove(entry.path(), removeError))
      Log::Warning("Stale temporary file {} left alone: it is not a file that can be removed",
                   entry.path().string());
  }
}

void Storage::RollForwardJournal() {
  const auto path = PathOf(FrameJournal::kFileName);
  const ReadResult r = ReadTextFile(path);
  if (r.missing) return;
  if (auto files = r.ok ? FrameJournal::Decode(r.text) : std::nullopt) {
    Log::Info("Finishing the save that was cut short ({} files)", files->size());
    // Goes through the normal commit, which needs folder_ and usable_ set. If that commit fails,
    // the files stay in pending_, where LoadPrefs still finds them.
    pending_ = std::move(*files);
    Flush();
    return;
  }
  // Cut short before it was complete: the files still hold the commit before it.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  Log::Warning("Discarded the incomplete save journal {}", path.string());
}

void Storage::LoadPrefs() {
  const ReadResult r = Read(kPrefsFile);
  std::string error;
  // A missing or unreadable file leaves prefs_ empty. Damaged text is renamed away here, before a
  // later commit writes a new file under the same name.
  if (r.ok && !prefs_.Parse(r.text, &error)) {
    std::string moveError;
    const auto aside = MoveAside(kPrefsFile, &moveError);
    Log::Error(
        "Preferences file {} is damaged ({}); {}", PathOf(kPrefsFile).string(), error,
        aside ? "moved aside to " + aside->string() : "could not move it aside: " + moveError);
  }
  // Loading must not count as a change that the next Flush has to write.
  prefs_.ClearDirty();
}

ReadResult Storage::Read(std::string_view fileName) {
  if (auto it = pending_.find(fileName); it != pending_.end()) return {true, false, it->second, {}};
  // The read that put the file on hold returned the error; later ones report it missing until a
  // Write gives the entry text.
  if (auto it = held_.find(fileName); it != held_.end())
    return it->second ? ReadResult{true, false, *it->second, {}} : ReadResult{false, true, {}, {}};
  ReadResult r = ReadTextFile(PathOf(fileName));
  if (r.ok || r.missing) return r;
  if (!usable_) return {false, true, {}, {}};  // the folder's notice covers it
  Hold(std::string(fileName), r.error);
  return r;
}

bool Storage::Exists(std::string_view fileName) const {
  if (pending_.count(fileName) || held_.count(fileName)) return true;
  std::error_code ec;
  return std::filesystem::exists(PathOf(fileName), ec);
}

void Storage::Write(std::string_view fileName, std::string text) {
  // Text for a held file can be read back but never enters pending_, so no name is in both maps
  // and the unreadable file is not overwritten.
  if (auto it = held_.find(fileName); it != held_.end())
    it->second = std::move(text);
  else
    pending_.insert_or_assign(std::string(fileName), std::move(text));
}

std::optional<std::filesystem::path> Storage::MoveAside(std::string_view fileName,
                                                        std::string* error) {
  const auto from = PathOf(fileName);
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const auto to = PathOf(n == 1 ? fmt::format("{}.corrupt", fileName)
                                  : fmt::format("{}.corrupt-{}", fileName, n));
    // rename can replace an existing file, so taken names are skipped: with prefs.json.corrupt
    // present, n = 2 tries prefs.json.corrupt-2.
    if (std::filesystem::exists(to, ec)) continue;
    std::filesystem::rename(from, to, ec);
    if (ec) break;
    return to;
  }
  if (error) *error = ec ? ec.message() : "no free name";
  return std::nullopt;
}

void Storage::Hold(const std::string& fileName, const std::string& why) {
  held_.emplace(fileName, std::nullopt);
  const std::string what =
      PathOf(fileName).string() + " cannot be read (" + why + "); it is left alone";
  // Trouble ignores a second reason, so later held files are logged here instead of going
  // unmentioned.
  if (trouble_.empty())
    Trouble(what);
  else
    Log::Warning("Save file {}", what);
}

void Storage::Trouble(const std::string& why) {
  if (!trouble_.empty()) return;
  trouble_ = why;
  Log::Error("Progress cannot be saved: {}", why);
}

void Storage::Flush() {
  if (folder_.empty()) return;
  // Preferences become ordinary pending text, so they join the same commit as the other files.
  // Clearing the flag before the commit loses nothing, because a failed commit keeps pending_.
  if (prefs_.dirty()) {
    Write(kPrefsFile, prefs_.Serialize());
    prefs_.ClearDirty();
  }
  if (pending_.empty() || !usable_) return;
  std::string error;
  if (FrameJournal::Commit(folder_, pending_, &error)) {
    ++writesDone_;
    pending_.clear();
    // While a file is held, its changes still do not reach the disk, so the reason stays.
    if (commitFailing_ && held_.empty()) {
      trouble_.clear();
      Log::Info("Progress is saved again");
    }
    commitFailing_ = false;
    nextCommit_ = world_.clock().unscaledTime() + kCommitEverySeconds;
    return;
  }
  // Only the first failure in a row is reported; the retries after it are silent.
  if (!commitFailing_) Trouble(error + "; the game keeps trying");
  commitFailing_ = true;
  nextCommit_ = world_.clock().unscaledTime() + kRetrySeconds;
}

void Storage::EndOfFrame() {
  if (world_.clock().unscaledTime() >= nextCommit_) Flush();
}

}  // namespace sf
