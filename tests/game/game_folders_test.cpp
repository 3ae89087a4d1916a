// The game's folders form one order, written in README.md: a folder includes only the
// folders before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace sf {
namespace {

namespace fs = std::filesystem;
// The root comes from the build, so the test does not depend on the directory it is run from.
const fs::path SOURCE = STEELFRONT_SOURCE_DIR;

// The folder names of the README's numbered list after its "game's folders" line, bottom first.
std::vector<std::string> FolderOrder() {
  std::ifstream readme(SOURCE / "README.md");
  // Matches a line such as "3. `combat/`" and captures "combat". Only lower-case letters and
  // underscores are accepted in a name.
  const std::regex item(R"(^\d+\. `([a-z_]+)/`)");
  std::vector<std::string> order;
  bool inList = false;
  for (std::string line; std::getline(readme, line);) {
    // Nothing ends the list once it has begun, so later numbered items of the same form would join
    // the order too.
    if (line.starts_with("The game's folders, from the bottom up")) inList = true;
    std::smatch m;
    if (inList && std::regex_search(line, m, item)) order.push_back(m[1]);
  }
  return order;
}

TEST(GameFolders, IncludeOnlyTheFoldersBelow) {
  const std::vector<std::string> order = FolderOrder();
  ASSERT_FALSE(order.empty()) << "README.md lists no game folders";
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

  // Only quoted includes that name a folder under game/ are compared; engine and library includes
  // pass by.
  const std::regex include(R"(^\s*#\s*include\s+"game/([a-z_]+)/[^"]+")");
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE / "game")) {
    const fs::path ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(entry.path(), SOURCE / "game");
    // The first part of the path decides the rank, so files in nested folders count for their top
    // folder.
    const std::string folder = relative.begin()->string();
    ASSERT_TRUE(rank.contains(folder))
        << "game/" << folder << " is missing from README.md's folder list";
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      ASSERT_TRUE(rank.contains(m[1]))
          << relative.string() << " includes the unlisted folder " << m[1];
      // Equal ranks are fine, as a folder may include itself. With ranks 2 and 4, the file in 2
      // may not include from 4. The failure does not stop the loop, so one run lists every such
      // include.
      if (rank[m[1]] > rank[folder])
        ADD_FAILURE() << relative.string() << " includes a folder above its own: " << line;
    }
  }
}

}  // namespace
}  // namespace sf
