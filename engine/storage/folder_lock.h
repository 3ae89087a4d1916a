#pragma once
#include <filesystem>
#include <string>

namespace sf {

// An advisory lock on a data folder, held while the object lives, so that two instances
// never write one folder.
class FolderLock {
 public:
  static constexpr const char* kFileName = "folder.lock";
  enum class Result { Held, TakenByAnother, Unavailable };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Unavailable (with the reason) when the lock file cannot be made: the folder is unusable.
  Result Acquire(const std::filesystem::path& folder, std::string* error);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace sf
