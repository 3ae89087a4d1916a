#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/world.h"
#include "engine/storage/json_record.h"

namespace sf {
class ObjectPools;

// The base play of the game scene: its templates, services and interface.
namespace base_scene {

inline constexpr const char* LOOT_TEMPLATE = "Loot";
inline constexpr const char* PLAYER_DATA_FILE = "player_data.json";

// Registers the pickup template and the player's tank with the tuning and the guns read from
// the content folder. False, with `error` naming file and field, for bad data.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       const std::string& playerTemplate, std::string* error);
// The follow point, the cameras and their switcher, the wallet and the pools (the pickups' here).
ObjectPools& BuildServices(World& world);
// The price labels, the home pointer and the health bar on the game window, and over them
// a rectangle for the device's safe area with the coin counter in its corner; returns that
// rectangle.
GameObject& BuildHud(GameObject& hud);
// Adds the live camera, the build spots and the barracks standing to a state dump (nulls
// outside the game scene).
void AddState(Json& state, World* gameWorld);

}  // namespace base_scene
}  // namespace sf
