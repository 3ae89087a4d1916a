#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class SupportManager;

// The support squad dropped above the player, its tanks (tuned by units/support_tank.json)
// and the transport helicopter that lifts them away.
namespace support_scene {

inline constexpr const char* SQUAD_TEMPLATE = "Support Tank Group";
inline constexpr const char* TANK_TEMPLATE = "Support Tank";
inline constexpr const char* HELICOPTER_POOL = "Transport Helicopter";
inline constexpr const char* TANK_FILE = "support_tank.json";
// Real time a tank fights before its helicopter is called.
inline constexpr int RETURN_COOLDOWN_MS = 30000;

// Reads the support tank's record strictly and registers the squad, tank and helicopter
// templates.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error);
// The helicopters' pool, and the squad and pool the manager is to use.
void BuildServices(SupportManager& manager, ObjectPools& pools);

}  // namespace support_scene
}  // namespace sf
