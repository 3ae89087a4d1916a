#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sf {

struct ReadResult {
  bool ok = false;
  bool missing = false;  // the file does not exist (not an error for most callers)
  std::string text;
  std::string error;
};

// A file that exists but cannot be read (permissions, an I/O error, a folder in its place)
// is not missing: callers must not write over it.
ReadResult ReadTextFile(const std::filesystem::path& path);

// Writes a uniquely named temporary file beside `path`, syncs it and renames it over
// `path`: a reader sees the old file or the new one, never a torn one. The folder itself is
// not synced (see SyncFolder), so that several files can share one folder sync.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text,
                     std::string* error = nullptr);

// fsync of a folder, which makes the renames in it durable.
bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Whether a name is one of WriteFileAtomic's temporary files (left behind by a crash).
bool IsTemporaryFileName(const std::string& fileName);

// Test seam: runs between writing the temporary file and the rename; returning false
// abandons the write as a crash there would.
void SetBeforeRenameHookForTests(std::function<bool(const std::filesystem::path&)> hook);

// The persistent data folder of a product (a lower-case name such as "game"):
// `overrideDir`, else $GAME_DATA_DIR, else $XDG_DATA_HOME/game, else
// ~/.local/share/game. Created when missing.
std::filesystem::path ResolveDataFolder(std::string_view product,
                                        const std::string& overrideDir = {});

}  // namespace sf
