#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class SupportManager;

// The support squad dropped above the player, its tanks and the helicopter that lifts them.
namespace support_scene {

inline constexpr const char* SQUAD_TEMPLATE = "Support Tank Group";

// Registers the squad template.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error);
// Names the squad and the helicopters' pool for the manager.
void BuildServices(SupportManager& manager, ObjectPools& pools);

}  // namespace support_scene
}  // namespace sf
