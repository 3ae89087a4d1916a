#include "game/app/data_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_reach.h"
#include "engine/scene/world.h"
#include "game/app/game_content.h"
#include "game/content/level_catalog.h"
#include "game/content/level_navigation.h"

namespace sf {
namespace {

// A place as the level reads it, relative to the level's own position.
struct Place {
  std::string field;
  Vec3 at;
};

bool IsPoint(const std::vector<float>& v) { return v.size() == 3; }

bool HasGeometry(const LevelLayout& l) {
  const auto box = [](const LayoutBox& b) { return IsPoint(b.center) && IsPoint(b.size); };
  return IsPoint(l.position) && !l.walkable.empty() &&
         std::all_of(l.walkable.begin(), l.walkable.end(), box) &&
         std::all_of(l.obstacles.begin(), l.obstacles.end(), box);
}

// Every place of a level that a unit or the player must stand on, the player start first.
// Places whose numbers could not be read are left out: their fault is already a line.
std::vector<Place> PlacesOf(const LevelLayout& l) {
  std::vector<Place> places;
  const auto add = [&](std::string field, const std::vector<float>& v, Vec3 offset = Vec3(0)) {
    if (IsPoint(v)) places.push_back({std::move(field), offset + LevelCatalog::ToVec3(v)});
  };
  add("playerStart", l.playerStart);
  for (size_t i = 0; i < l.buildSpots.size(); ++i)
    add(fmt::format("buildSpots[{}].position", i), l.buildSpots[i].position);
  for (size_t i = 0; i < l.enemyGroups.size(); ++i) {
    const LayoutEnemyGroup& group = l.enemyGroups[i];
    add(fmt::format("enemyGroups[{}].position", i), group.position);
    if (!IsPoint(group.position)) continue;
    for (size_t m = 0; m < group.members.size(); ++m)
      add(fmt::format("enemyGroups[{}].members[{}].position", i, m), group.members[m].position,
          LevelCatalog::ToVec3(group.position));
  }
  add("battleStartZone.center", l.battleStartZone.center);
  add("upgradeArea.center", l.upgradeArea.center);
  add("healArea.center", l.healArea.center);
  for (size_t i = 0; i < l.cheatZones.size(); ++i)
    add(fmt::format("cheatZones[{}].center", i), l.cheatZones[i].center);
  return places;
}

// Builds the level's mesh as the game does and adds a line for each place off it or out of
// reach of the player start.
void CheckPlaces(const std::string& file, const LevelLayout& layout,
                 std::vector<std::string>& problems) {
  if (!HasGeometry(layout)) return;  // its faults are lines already
  std::string why;
  const auto mesh = NavMesh::Build(LevelNavigation::GeometryOf(layout), NavMeshSettings{}, &why);
  if (!mesh) {
    problems.push_back(fmt::format("{}: walkable: no navigation mesh can be built: {}", file, why));
    return;
  }
  const std::vector<Place> places = PlacesOf(layout);
  if (places.empty()) return;
  const Vec3 origin = LevelCatalog::ToVec3(layout.position);
  const NavReach reach(*mesh, origin + places[0].at, {});
  const bool startOnMesh = places[0].field == "playerStart" && reach.OnMesh(origin + places[0].at);
  for (const Place& place : places) {
    const Vec3 at = origin + place.at;
    if (!reach.OnMesh(at))
      problems.push_back(fmt::format("{}: {}: off the navigation mesh", file, place.field));
    else if (startOnMesh && !reach.Reaches(at))
      problems.push_back(
          fmt::format("{}: {}: not reachable from the player start", file, place.field));
  }
}

// The line with the content folder's own path taken off its front.
std::string InFolder(const std::string& line, const std::filesystem::path& folder) {
  const std::string prefix = (folder / "").string();
  return line.starts_with(prefix) ? line.substr(prefix.size()) : line;
}

}  // namespace

DataCheck CheckData(const std::filesystem::path& contentFolder) {
  DataCheck check;
  if (std::error_code ec; !std::filesystem::is_directory(contentFolder, ec)) {
    check.problems.push_back(contentFolder.string() + ": no such folder");
    return check;
  }
  World world;
  std::string faults;
  LoadGameContent(world, contentFolder, &faults);
  std::istringstream lines(faults);
  for (std::string line; std::getline(lines, line);)
    check.problems.push_back(InFolder(line, contentFolder));

  // Read again for their places; their faults are lines already.
  std::vector<std::string> readAgain;
  const std::vector<LevelCatalog::LevelFile> levels = LevelCatalog::Read(contentFolder, readAgain);
  size_t places = 0;
  for (const LevelCatalog::LevelFile& level : levels) {
    CheckPlaces("levels/" + level.name, level.layout, check.problems);
    places += PlacesOf(level.layout).size();
  }
  check.summary = fmt::format(
      "{}: {} levels and their records read, {} places on the navigation mesh and in reach of "
      "the player start",
      contentFolder.string(), levels.size(), places);
  return check;
}

}  // namespace sf
