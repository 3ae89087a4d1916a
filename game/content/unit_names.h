#pragma once
namespace sf {

// The unit templates and the pools that hold them (a pool has its template's name), and the
// death effect pools. Barracks take army units from these pools; level data places enemy
// units by these template names.
namespace unit_names {

// One pool for the rifleman barrack at every level: the soldier's body follows the
// barrack's mesh level (0..2) by the mesh of its part SOLDIER_MESH_PART (the meshes by level:
// unit_scene::SoldierMeshes).
inline constexpr const char* ARMY_SOLDIER = "Army Soldier";
inline constexpr const char* SOLDIER_MESH_PART = "Torso";
// The tank factory's pools, lightest first: index level - 1 up to level 6.
inline constexpr const char* ARMY_TANKS[] = {"Army Tank 1", "Army Tank 2", "Army Tank 3",
                                             "Army Tank 4", "Army Tank 5", "Army Tank 6"};
inline constexpr const char* ARMY_MLRS = "Army MLRS";

inline constexpr const char* ENEMY_SOLDIER = "Enemy Soldier";
inline constexpr const char* ENEMY_TANK = "Enemy Tank";
inline constexpr const char* ENEMY_MLRS = "Enemy MLRS";
inline constexpr const char* ENEMY_SNIPER = "Enemy Sniper";
inline constexpr const char* ENEMY_HELICOPTER = "Enemy Helicopter";
// A tower with its gunner (a TOWER_GUNNER) on top; the gunner is the unit its group counts.
inline constexpr const char* ENEMY_TOWER = "Enemy Tower";
inline constexpr const char* TOWER_GUNNER = "Tower Gunner";
// What a level may place in its enemy groups.
inline constexpr const char* ENEMY_UNITS[] = {ENEMY_SOLDIER, ENEMY_TANK,  ENEMY_MLRS,
                                              ENEMY_SNIPER,  ENEMY_TOWER, ENEMY_HELICOPTER};

inline constexpr const char* BLOOD_SPLATTER = "Blood Splatter";
inline constexpr const char* DEATH_POOF = "Death Poof";
inline constexpr const char* VEHICLE_DEAD = "Vehicle Dead";

}  // namespace unit_names
}  // namespace sf
