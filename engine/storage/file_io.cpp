/*
 * Reads whole files, replaces files atomically and picks the data folder. WriteFileAtomic works in
 * the order write, fsync, close, rename, on a temporary file in the target's own folder, since a
 * rename cannot cross file systems. A caller that needs the rename itself to outlast a power loss
 * calls SyncFolder afterwards. Read and write failures come back as a flag with a reason built
 * from errno.
 */
#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sf {
namespace {
constexpr const char* kTemporaryMark = ".tmp-";

// The hook lives in a function-local static, built on first use; while it is empty, writes go
// straight on to the rename.
std::function<bool(const std::filesystem::path&)>& BeforeRename() {
  static std::function<bool(const std::filesystem::path&)> hook;
  return hook;
}
}  // namespace

void SetBeforeRenameHookForTests(std::function<bool(const std::filesystem::path&)> hook) {
  BeforeRename() = std::move(hook);
}

ReadResult ReadTextFile(const std::filesystem::path& path) {
  ReadResult r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.missing = errno == ENOENT;
    r.error =
        r.missing ? "file does not exist" : std::string("cannot open: ") + std::strerror(errno);
    return r;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before any byte was read, so it is simply tried again.
      if (errno == EINTR) continue;
      r.error = std::string("read failed: ") + std::strerror(errno);
      // Drops the part already read, so a failed read never hands back a cut text.
      r.text.clear();
      ::close(fd);
      return r;
    }
    r.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  r.ok = true;
  return r;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text,
                     std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  static std::atomic<uint64_t> sequence{0};
  // The process id keeps processes apart and the atomic counter keeps calls and threads apart: in
  // process 812 the first write of "a.json" uses "a.json.tmp-812-0".
  const std::filesystem::path tmp =
      fmt::format("{}{}{}-{}", path.string(), kTemporaryMark, ::getpid(), sequence++);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return fail(std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
  // From here on the temporary file exists, so a failure has to remove it as well as report.
  const auto abandon = [&](const std::string& why) {
    ::unlink(tmp.c_str());
    return fail(why);
  };
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before close, which may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      return abandon("write failed: " + why);
    }
    // write may take fewer bytes than asked: if it takes 4 of 10, the next call sends 6 from
    // offset 4.
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // empty or partial file.
  if (::fsync(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    return abandon("fsync failed: " + why);
  }
  if (::close(fd) != 0) return abandon(std::string("close failed: ") + std::strerror(errno));
  // Uses fail, not abandon: the temporary file stays behind, as it would after a crash.
  if (auto& hook = BeforeRename(); hook && !hook(path)) return fail("interrupted before rename");
  if (::rename(tmp.c_str(), path.c_str()) != 0)
    return abandon(std::string("rename failed: ") + std::strerror(errno));
  return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
  // An empty path, such as the parent of a bare file name, stands for the current folder.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = dir >= 0 && ::fsync(dir) == 0;
  if (!ok && error) *error = std::string("folder sync failed: ") + std::strerror(errno);
  if (dir >= 0) ::close(dir);
  return ok;
}

bool IsTemporaryFileName(const std::string& fileName) {
  // ".tmp" alone is the name older builds used.
  return fileName.find(kTemporaryMark) != std::string::npos || fileName.ends_with(".tmp");
}

std::filesystem::path ResolveDataFolder(std::string_view product, const std::string& overrideDir) {
  std::string variable(product);
  std::transform(variable.begin(), variable.end(), variable.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  variable += "_DATA_DIR";
  std::filesystem::path dir;
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (!overrideDir.empty()) {
    dir = overrideDir;
  } else if (const char* env = std::getenv(variable.c_str()); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / product;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / product;
  } else {
    dir = std::string(product) + "-data";
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing; the path is returned either way, so
  // a folder that could not be made shows up at its first use.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace sf
