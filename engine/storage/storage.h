#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/storage/prefs.h"

namespace sf {

// The world's persistent data folder. Writes asked for during a frame are written together
// at its end, each atomically; the fsync that guards against power loss runs at most once a
// second, and at once on SyncNow (pause, focus loss, quit).
class Storage : public Subsystem {
 public:
  explicit Storage(World& world);
  ~Storage() override;

  // Points the store at a folder (see ResolveDataFolder) and loads the preferences.
  void Open(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path PathOf(std::string_view fileName) const { return folder_ / fileName; }

  Prefs& prefs() { return prefs_; }

  // Whole-file text read of a file in the data folder (pending writes are seen).
  ReadResult Read(std::string_view fileName) const;
  void Write(std::string_view fileName, std::string text);
  bool Exists(std::string_view fileName) const;
  // Writes everything pending now (end of frame does this).
  void Flush();
  void SyncNow();

  int writesDone() const { return writesDone_; }

 private:
  void EndOfFrame();

  World& world_;
  std::filesystem::path folder_;
  Prefs prefs_;
  std::map<std::string, std::string, std::less<>> pending_;
  std::map<std::string, bool, std::less<>> unsynced_;
  double lastSync_ = -1;
  int writesDone_ = 0;
};

}  // namespace sf
