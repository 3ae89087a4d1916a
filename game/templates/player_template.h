#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/combat/tank_weapon_data.h"
#include "game/player/player_data.h"

namespace sf {

inline constexpr const char* PLAYER_GUNS_FILE = "player_guns.json";

// The player tank's tuning and its guns in firing order, each with its weapon record.
struct PlayerTankContent {
  struct Gun {
    std::shared_ptr<const TankWeaponData> weaponData;
    int shootCount = 1;
    int muzzles = 1;
  };
  PlayerData data;
  std::vector<Gun> guns;
};

// Reads the tuning, the gun layout and the tank weapon records strictly; false, with
// `error` naming file and field, for bad data.
std::optional<PlayerTankContent> LoadPlayerTank(const std::filesystem::path& contentFolder,
                                                const std::string& playerDataFile,
                                                std::string* error);

// The player's vehicle root: its physics body, mover and controller, the coin collector, and
// the tier handler that puts the body of the tier under it.
void BuildPlayerTank(GameObject& root, const PlayerTankContent& content);

}  // namespace sf
