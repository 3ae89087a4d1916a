#include "engine/storage/storage.h"

#include "engine/core/log.h"

namespace sf {
namespace {
constexpr const char* kPrefsFile = "prefs.json";
}

Storage::Storage(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
  world.AddPhaseHook(FramePhase::Quit, [this] {
    Flush();
    SyncNow();
  });
}

Storage::~Storage() {
  Flush();
  SyncNow();
}

void Storage::Open(const std::filesystem::path& folder) {
  Flush();
  folder_ = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const ReadResult r = ReadTextFile(PathOf(kPrefsFile));
  std::string error;
  if (r.ok && !prefs_.Parse(r.text, &error)) {
    const auto aside = PathOf(std::string(kPrefsFile) + ".corrupt");
    std::filesystem::rename(PathOf(kPrefsFile), aside, ec);
    Log::Error("Preferences file {} is damaged ({}); moved aside to {}", PathOf(kPrefsFile).string(), error,
               aside.string());
  } else if (!r.ok && !r.missing) {
    Log::Error("Preferences file {} unreadable: {}", PathOf(kPrefsFile).string(), r.error);
  }
  prefs_.ClearDirty();
}

ReadResult Storage::Read(std::string_view fileName) const {
  if (auto it = pending_.find(fileName); it != pending_.end()) return {true, false, it->second, {}};
  return ReadTextFile(PathOf(fileName));
}

bool Storage::Exists(std::string_view fileName) const {
  if (pending_.count(fileName)) return true;
  std::error_code ec;
  return std::filesystem::exists(PathOf(fileName), ec);
}

void Storage::Write(std::string_view fileName, std::string text) {
  pending_.insert_or_assign(std::string(fileName), std::move(text));
}

void Storage::Flush() {
  if (folder_.empty()) return;
  if (prefs_.dirty()) {
    pending_.insert_or_assign(kPrefsFile, prefs_.Serialize());
    prefs_.ClearDirty();
  }
  for (auto& [name, text] : pending_) {
    std::string error;
    if (WriteFileAtomic(PathOf(name), text, &error)) {
      ++writesDone_;
      unsynced_[name] = true;
    } else {
      Log::Error("Could not save {}: {}", PathOf(name).string(), error);
    }
  }
  pending_.clear();
}

void Storage::SyncNow() {
  for (const auto& [name, _] : unsynced_) SyncFile(PathOf(name));
  unsynced_.clear();
  lastSync_ = world_.clock().unscaledTime();
}

void Storage::EndOfFrame() {
  Flush();
  if (!unsynced_.empty() && world_.clock().unscaledTime() - lastSync_ >= 1.0) SyncNow();
}

}  // namespace sf
