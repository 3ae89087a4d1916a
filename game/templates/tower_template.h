#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "game/combat/tower_data.h"

namespace sf {

// The enemy towers, built from primitives with their tuning records under data/towers/.
namespace tower_scene {

// The tuning of every tower kind, by template name.
using TowerContent = std::map<std::string, std::shared_ptr<const TowerData>, std::less<>>;

// Reads every tower record strictly: a bad field is an error that names the file and the
// field.
std::optional<TowerContent> LoadContent(const std::filesystem::path& contentFolder,
                                        std::string* error);
// Loads the records and registers the tower templates; their gunners are unit templates.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error);

}  // namespace tower_scene
}  // namespace sf
