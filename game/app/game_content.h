#pragma once
#include <filesystem>
#include <string>

namespace sf {

class World;

// Reads every level and record of the content folder and registers the templates built from
// them. Every reader runs even when an earlier one fails, so that `error` gets every fault of
// the data, one line each, naming the file and the field.
bool LoadGameContent(World& world, const std::filesystem::path& contentFolder, std::string* error);

}  // namespace sf
