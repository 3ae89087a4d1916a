#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

// Opens web addresses in the desktop's browser. Only http and https addresses of visible
// ASCII are passed on, as one argument to xdg-open with no shell between.
class WebBrowser : public Subsystem {
 public:
  // Returns whether the address was handed over.
  using Launcher = std::function<bool(const std::string& url)>;

  explicit WebBrowser(World&);
  ~WebBrowser() override;

  // Anything else is refused with a log line.
  bool OpenUrl(std::string_view url);
  // Empty when allowed, else why not.
  static std::string CheckUrl(std::string_view url);
  // Tests record instead of starting a browser.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

 private:
  bool Spawn(const std::string& url);
  void Reap();

  Launcher launcher_;
  std::vector<int> children_;
};

}  // namespace sf
