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

ReadResult ReadTextFile(const std::filesystem::path& path);

// Writes a temporary file beside `path` and renames it over `path`: a reader sees the old
// file or the new one, never a torn one. No fsync here (see Storage::Sync).
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);

// fsync of a file and of the folder that holds it.
void SyncFile(const std::filesystem::path& path);

// Test seam: runs between writing the temporary file and the rename; returning false
// abandons the write as a crash there would.
void SetBeforeRenameHookForTests(std::function<bool(const std::filesystem::path&)> hook);

// The persistent data folder of a product (a lower-case name such as "game"):
// `overrideDir`, else $GAME_DATA_DIR, else $XDG_DATA_HOME/game, else
// ~/.local/share/game. Created when missing.
std::filesystem::path ResolveDataFolder(std::string_view product,
                                        const std::string& overrideDir = {});

}  // namespace sf
