/*
 * Checks a web address and hands it to a launcher, by default one that starts xdg-open as a child
 * process. OpenUrl first collects children that have ended, then validates, then launches. The
 * process ids in children_ link Spawn, which adds them, to Reap, which drops them.
 */
#include "engine/services/web_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace sf {
namespace {
constexpr size_t kMaxLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

// The lambda captures this, so the default launcher must not outlive the object.
WebBrowser::WebBrowser(World&) : launcher_([this](const std::string& url) { return Spawn(url); }) {}

WebBrowser::~WebBrowser() { Reap(); }

std::string WebBrowser::CheckUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength) return "the address is too long";
  for (char c : url)
    if (c <= ' ' || c > '~') return "the address holds spaces, control or non-ASCII characters";
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return "only http and https addresses are opened";
  const size_t hostEnd = url.find_first_of("/?#", rest);
  if ((hostEnd == std::string_view::npos ? url.size() : hostEnd) == rest)
    return "the address has no host";
  return {};
}

bool WebBrowser::OpenUrl(std::string_view url) {
  Reap();
  if (const std::string why = CheckUrl(url); !why.empty()) {
    // Cut and quote what was asked: it may be long or hold anything.
    Log::Warning("Refused to open web address \"{}\": {}", url.substr(0, 200), why);
    return false;
  }
  Log::Info("Opening web address {}", url);
  return launcher_(std::string(url));
}

bool WebBrowser::Spawn(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror. Zero means
  // the child started, not that a page opened.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Error("Could not start xdg-open: {}", std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void WebBrowser::Reap() {
  // With WNOHANG, 0 means the child still runs, so it stays listed; its pid (ended) or -1 (error)
  // drops it.
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace sf
