#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sf {
namespace {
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
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    r.missing = true;
    r.error = "file does not exist";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = std::string("cannot open: ") + std::strerror(errno);
    return r;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    r.error = "read failed";
    return r;
  }
  r.text = ss.str();
  r.ok = true;
  return r;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::filesystem::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("write failed: " + why);
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail(std::string("close failed: ") + std::strerror(errno));
  }
  if (auto& hook = BeforeRename(); hook && !hook(path)) return fail("interrupted before rename");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("rename failed: " + why);
  }
  return true;
}

void SyncFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::filesystem::path ResolveDataFolder(std::string_view product, const std::string& overrideDir) {
  std::string variable(product);
  std::transform(variable.begin(), variable.end(), variable.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  variable += "_DATA_DIR";
  std::filesystem::path dir;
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
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace sf
