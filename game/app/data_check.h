#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sf {

// The strict check of a content folder: every level and record read as the game reads them,
// and every place of each level on its navigation mesh, within reach of the player start.
struct DataCheck {
  // One line per problem, naming the file (under the folder) and the field.
  std::vector<std::string> problems;
  // One line on what was checked.
  std::string summary;
};

DataCheck CheckData(const std::filesystem::path& contentFolder);

}  // namespace sf
