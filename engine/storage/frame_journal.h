#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sf {

using FileContents = std::map<std::string, std::string, std::less<>>;  // file name -> text

// The files one frame changed, committed all or nothing: the journal of their new contents
// is made durable first, then every file is replaced, then the journal is removed. A crash
// in between leaves a journal that the next start rolls forward.
class FrameJournal {
 public:
  static constexpr const char* kFileName = "saves.journal";

  static std::string Encode(const FileContents& files);
  // The files of a complete journal; nothing for a torn or foreign one.
  static std::optional<FileContents> Decode(const std::string& text);

  // Writes `files` into `folder` as one commit; false, with the reason, when any step fails.
  static bool Commit(const std::filesystem::path& folder, const FileContents& files,
                     std::string* error);
};

}  // namespace sf
