#include "game/content/level_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "game/content/ground_looks.h"
#include "game/content/unit_names.h"
#include "game/level/levels_manager.h"
#include "game/save/saver.h"

namespace sf {
namespace {
template <class R>
bool ReadRecord(const std::filesystem::path& path, R& record, std::string* error) {
  const ReadResult r = ReadTextFile(path);
  std::string why;
  if (!r.ok)
    why = r.error;
  else if (RecordFromText(r.text, record, &why))
    return true;
  if (error) *error = fmt::format("{}: {}", path.string(), why);
  return false;
}

// Metres from the origin that any place or size of a level may reach.
constexpr float kMaxExtent = 10000;

bool CheckVec3(const std::vector<float>& v, const std::string& field, std::string* why) {
  if (v.size() != 3) {
    *why = fmt::format("field \"{}\" must hold 3 numbers, not {}", field, v.size());
    return false;
  }
  if (std::all_of(v.begin(), v.end(), [](float x) { return std::abs(x) <= kMaxExtent; }))
    return true;
  *why = fmt::format("field \"{}\" lies beyond {} m", field, kMaxExtent);
  return false;
}

bool CheckBox(const LayoutBox& b, const std::string& field, std::string* why) {
  if (!CheckVec3(b.center, field + ".center", why) || !CheckVec3(b.size, field + ".size", why))
    return false;
  for (float s : b.size)
    if (!(s > 0)) {
      *why = fmt::format("field \"{}.size\" must be positive", field);
      return false;
    }
  return true;
}

bool CheckLayout(const LevelLayout& l, std::string* why) {
  if (!CheckVec3(l.position, "position", why) || !CheckVec3(l.playerStart, "playerStart", why))
    return false;
  if (!CheckBox(l.ground, "ground", why) || !CheckBox(l.baseArea, "baseArea", why) ||
      !CheckBox(l.battleStartZone, "battleStartZone", why) ||
      !CheckBox(l.upgradeArea, "upgradeArea", why))
    return false;
  if (l.walkable.empty()) {
    *why = "field \"walkable\" needs at least one floor";
    return false;
  }
  for (size_t i = 0; i < l.walkable.size(); ++i)
    if (!CheckBox(l.walkable[i], fmt::format("walkable[{}]", i), why)) return false;
  for (size_t i = 0; i < l.obstacles.size(); ++i)
    if (!CheckBox(l.obstacles[i], fmt::format("obstacles[{}]", i), why)) return false;
  for (size_t i = 0; i < l.buildSpots.size(); ++i) {
    const LayoutBuildSpot& spot = l.buildSpots[i];
    if (!CheckVec3(spot.position, fmt::format("buildSpots[{}].position", i), why)) return false;
    if (Saver::UnsafeNameReason(spot.barrackName)) {
      *why = fmt::format("field \"buildSpots[{}].barrackName\" must be a plain, non-empty name", i);
      return false;
    }
    if (spot.prise < 0) {
      *why = fmt::format("field \"buildSpots[{}].prise\" must not be negative", i);
      return false;
    }
    if (!IsBarrackKind(spot.kind)) {
      *why = fmt::format("field \"buildSpots[{}].kind\" names no kind of barrack: \"{}\"", i,
                         spot.kind);
      return false;
    }
  }
  for (const std::string& name : l.buildingTour)
    if (std::none_of(l.buildSpots.begin(), l.buildSpots.end(),
                     [&](const auto& s) { return s.barrackName == name; })) {
      *why = fmt::format(
          "field \"buildingTour\" names \"{}\", which is no build spot of this level", name);
      return false;
    }
  for (size_t i = 0; i < l.coins.size(); ++i)
    if (!CheckVec3(l.coins[i], fmt::format("coins[{}]", i), why)) return false;
  for (size_t i = 0; i < l.cheatZones.size(); ++i)
    if (!CheckBox(l.cheatZones[i], fmt::format("cheatZones[{}]", i), why)) return false;
  for (size_t i = 0; i < l.enemyGroups.size(); ++i) {
    const LayoutEnemyGroup& group = l.enemyGroups[i];
    if (!CheckVec3(group.position, fmt::format("enemyGroups[{}].position", i), why)) return false;
    for (size_t m = 0; m < group.members.size(); ++m) {
      const LayoutEnemy& member = group.members[m];
      if (!CheckVec3(member.position, fmt::format("enemyGroups[{}].members[{}].position", i, m),
                     why))
        return false;
      if (std::find(std::begin(unit_names::ENEMY_UNITS), std::end(unit_names::ENEMY_UNITS),
                    member.unit) == std::end(unit_names::ENEMY_UNITS)) {
        *why = fmt::format("field \"enemyGroups[{}].members[{}].unit\" names no enemy unit: \"{}\"",
                           i, m, member.unit);
        return false;
      }
    }
  }
  if (!FindGroundLook(l.look)) {
    *why = fmt::format("field \"look\" names no look of the ground: \"{}\"", l.look);
    return false;
  }
  return true;
}
}  // namespace

bool LevelCatalog::ParseLevel(const std::string& text, LevelLayout& layout, std::string* why) {
  return RecordFromText(text, layout, why) && CheckLayout(layout, why);
}

bool LevelCatalog::Load(const std::filesystem::path& contentDir, std::string* error) {
  levels_.clear();
  const auto folder = contentDir / "levels";
  LevelList list;
  if (!ReadRecord(folder / "levels.json", list, error)) return false;
  if (list.levels.size() < static_cast<size_t>(LevelsManager::LOOP_LEVEL)) {
    if (error)
      *error = fmt::format(
          "{}: the loop goes back to level {}, so at least {} levels are needed, not {}",
          (folder / "levels.json").string(), LevelsManager::LOOP_LEVEL, LevelsManager::LOOP_LEVEL,
          list.levels.size());
    return false;
  }
  std::vector<LevelLayout> loaded;
  for (const std::string& file : list.levels) {
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file == "..") {
      if (error)
        *error = fmt::format("{}: level file \"{}\" must be a plain file name",
                             (folder / "levels.json").string(), file);
      return false;
    }
    LevelLayout layout;
    const ReadResult r = ReadTextFile(folder / file);
    std::string why = r.error;
    if (!r.ok || !ParseLevel(r.text, layout, &why)) {
      if (error) *error = fmt::format("{}: {}", (folder / file).string(), why);
      return false;
    }
    loaded.push_back(std::move(layout));
  }
  // Spots share one save folder: a name used twice would share, and overwrite, one record.
  std::map<std::string, std::string> spotOwners;
  for (size_t i = 0; i < loaded.size(); ++i)
    for (const LayoutBuildSpot& spot : loaded[i].buildSpots) {
      auto [it, fresh] = spotOwners.emplace(spot.barrackName, list.levels[i]);
      if (!fresh) {
        if (error)
          *error = fmt::format("{}: build spot name \"{}\" is already used in {}",
                               (folder / list.levels[i]).string(), spot.barrackName, it->second);
        return false;
      }
    }
  levels_ = std::move(loaded);
  return true;
}

}  // namespace sf
