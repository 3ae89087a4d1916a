#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "game/combat/projectile_data.h"
#include "game/combat/tank_weapon_data.h"

namespace sf {

class ObjectPools;

// Shots, their hit effects and the combat markers, built from the records under data/.
namespace combat_scene {

inline constexpr const char* ROCKET_TARGET_ZONE_TEMPLATE = "Rocket Target Zone";

struct CombatContent {
  std::map<std::string, std::shared_ptr<const ProjectileData>, std::less<>> projectiles;  // by pool
  std::map<std::string, std::shared_ptr<const TankWeaponData>, std::less<>>
      tankWeapons;  // by record name
};

// Whether a unit's projectiles can come from the pool of that name.
bool IsProjectilePool(std::string_view name);

// Reads every projectile and tank weapon record strictly: a bad field, an unknown pool or an
// unknown sound is an error that names the file and the field.
std::optional<CombatContent> LoadContent(const std::filesystem::path& contentFolder,
                                         std::string* error);
// Loads the records and registers the projectile, hit effect and marker templates.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error);
// The pools of shots and hit effects, and the level's target marker.
void BuildServices(World& world, ObjectPools& pools);

}  // namespace combat_scene
}  // namespace sf
