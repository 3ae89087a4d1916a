#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sf {

// A scratch folder under one of this process, removed when it exits: two benchmark runs at
// once never clear each other's folders.
inline std::filesystem::path BenchFolder(const std::string& name) {
  struct Root {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("steelfront-bench-" + std::to_string(getpid()));
    ~Root() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Root root;
  return root.path / name;
}

}  // namespace sf
