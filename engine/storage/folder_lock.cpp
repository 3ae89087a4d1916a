/*
 * Takes an exclusive, non-blocking flock on a file in the folder and holds it through the open
 * descriptor fd_. Closing the descriptor or ending the process drops the lock, so the file itself
 * may stay behind.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sf {

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  Release();
  const auto path = folder / kFileName;
  // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and could keep the
  // folder locked after this process ends.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder may still hold it
  if (fd_ < 0) {
    if (error) *error = std::string("cannot open ") + path.string() + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
  // Saved because the close in Release may change errno.
  const int why = errno;
  Release();
  if (why == EWOULDBLOCK) {
    if (error) *error = "another instance of the game is using the data folder " + folder.string();
    return Result::TakenByAnother;
  }
  if (error) *error = std::string("cannot lock ") + path.string() + ": " + std::strerror(why);
  return Result::Unavailable;
}

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace sf
