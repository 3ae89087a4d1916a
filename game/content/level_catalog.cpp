/*
 * Reads the list of levels and the files it names, and keeps their layouts only when not one fault
 * was found. Load calls Read, which passes each file's text to ReadLevel; that fills a layout and
 * then runs LayoutCheck over it. Faults are collected rather than stopping at the first, so one
 * run can show the problems of several files. ParseLevel puts a single text through the same
 * checks but reports just its first fault.
 */
#include "game/content/level_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "game/content/data_record.h"
#include "game/content/ground_looks.h"
#include "game/content/unit_names.h"
#include "game/level/levels_manager.h"
#include "game/save/saver.h"

namespace sf {
namespace {
// Metres from the origin that any place or size of a level may reach.
constexpr float kMaxExtent = 10000;

// The field a fault names: its first quoted text ("missing field \"a.b\"" names a.b).
std::string_view FaultField(std::string_view fault) {
  // The result is a view into the fault's own text and must not outlive it. It is empty when there
  // is no complete pair of quotes.
  const size_t open = fault.find('"');
  const size_t close = open == std::string_view::npos ? open : fault.find('"', open + 1);
  return close == std::string_view::npos ? std::string_view{}
                                         : fault.substr(open + 1, close - open - 1);
}

// Whether `field` is `outer` or one of its parts ("a.b[2]" lies in "a.b" and in "a").
bool Within(std::string_view field, std::string_view outer) {
  // The character after the prefix decides: "coins[3]" lies within "coins", but "coinsExtra" would
  // not. The sizes are compared first, so that character exists when it is read.
  return field.starts_with(outer) &&
         (field.size() == outer.size() || field[outer.size()] == '.' || field[outer.size()] == '[');
}

// Checks of what a level's reading gave, each fault a further line of `faults`. A field that
// could not be read has its fault already and is not blamed again.
class LayoutCheck {
 public:
  // The count taken here marks where the reader's faults end. Faults added later by the checks lie
  // beyond it and silence nothing.
  explicit LayoutCheck(std::vector<std::string>& faults)
      : faults_(faults), readFaults_(faults.size()) {}

  void Level(const LevelLayout& l) {
    Point(l.position, "position");
    Point(l.playerStart, "playerStart");
    Box(l.ground, "ground");
    Box(l.baseArea, "baseArea");
    Box(l.battleStartZone, "battleStartZone");
    Box(l.upgradeArea, "upgradeArea");
    Box(l.healArea, "healArea");
    // The floor is the one list that must not be empty; a level without obstacles, coins or enemy
    // groups passes.
    if (l.walkable.empty()) Fault("field \"walkable\" needs at least one floor");
    Boxes(l.walkable, "walkable");
    Boxes(l.obstacles, "obstacles");
    for (size_t i = 0; i < l.buildSpots.size(); ++i) Spot(l.buildSpots[i], i);
    // Each stop of the tour must match a spot's name exactly. A name may occur twice in the tour.
    for (const std::string& name : l.buildingTour)
      if (std::none_of(l.buildSpots.begin(), l.buildSpots.end(),
                       [&](const auto& s) { return s.barrackName == name; }))
        Fault(fmt::format(
            "field \"buildingTour\" names \"{}\", which is no build spot of this level", name));
    for (size_t i = 0; i < l.coins.size(); ++i) Point(l.coins[i], fmt::format("coins[{}]", i));
    Boxes(l.cheatZones, "cheatZones");
    for (size_t i = 0; i < l.enemyGroups.size(); ++i) Group(l.enemyGroups[i], i);
    if (!FindGroundLook(l.look))
      Fault(fmt::format("field \"look\" names no look of the ground: \"{}\"", l.look));
  }

 private:
  void Fault(std::string what) {
    // This view points into the message, so the message may be moved away only after the loop.
    const std::string_view field = FaultField(what);
    // A reading fault on "ground" silences a check of "ground.size", but one on "ground.size"
    // leaves "ground.center" to be checked.
    for (size_t i = 0; i < readFaults_; ++i)
      if (Within(field, FaultField(faults_[i]))) return;
    faults_.push_back(std::move(what));
  }

  bool Point(const std::vector<float>& v, const std::string& field) {
    // False is returned even when the fault was silenced, so Box does not go on to judge a size
    // that is not there.
    if (v.size() != 3) {
      Fault(fmt::format("field \"{}\" must hold 3 numbers, not {}", field, v.size()));
      return false;
    }
    // The limit itself passes, in either direction. A value that is not a number fails the
    // comparison and is reported too.
    if (std::all_of(v.begin(), v.end(), [](float x) { return std::abs(x) <= kMaxExtent; }))
      return true;
    Fault(fmt::format("field \"{}\" lies beyond {} m", field, kMaxExtent));
    return false;
  }

  void Box(const LayoutBox& b, const std::string& field) {
    // The results are added, not joined with &&, so that a bad center does not hide a bad size.
    // Only when both are good is the sign looked at.
    if (Point(b.center, field + ".center") + Point(b.size, field + ".size") < 2) return;
    // Zero is refused as well, since a box without width, height or depth holds no space.
    if (std::any_of(b.size.begin(), b.size.end(), [](float s) { return !(s > 0); }))
      Fault(fmt::format("field \"{}.size\" must be positive", field));
  }

  void Boxes(const std::vector<LayoutBox>& boxes, const std::string& field) {
    for (size_t i = 0; i < boxes.size(); ++i) Box(boxes[i], fmt::format("{}[{}]", field, i));
  }

  void Spot(const LayoutBuildSpot& spot, size_t i) {
    Point(spot.position, fmt::format("buildSpots[{}].position", i));
    // The call gives a reason when the name is unfit for saving, so any answer at all is a fault.
    if (Saver::UnsafeNameReason(spot.barrackName))
      Fault(fmt::format("field \"buildSpots[{}].barrackName\" must be a plain, non-empty name", i));
    // A price of 0 is allowed.
    if (spot.prise < 0)
      Fault(fmt::format("field \"buildSpots[{}].prise\" must not be negative", i));
    if (!IsBarrackKind(spot.kind))
      Fault(fmt::format("field \"buildSpots[{}].kind\" names no kind of barrack: \"{}\"", i,
                        spot.kind));
  }

  void Group(const LayoutEnemyGroup& group, size_t i) {
    // The group's own position is checked even when it has no members, which is not a fault.
    Point(group.position, fmt::format("enemyGroups[{}].position", i));
    for (size_t m = 0; m < group.members.size(); ++m) {
      const LayoutEnemy& member = group.members[m];
      Point(member.position, fmt::format("enemyGroups[{}].members[{}].position", i, m));
      if (std::find(std::begin(unit_names::ENEMY_UNITS), std::end(unit_names::ENEMY_UNITS),
                    member.unit) == std::end(unit_names::ENEMY_UNITS))
        Fault(fmt::format("field \"enemyGroups[{}].members[{}].unit\" names no enemy unit: \"{}\"",
                          i, m, member.unit));
    }
  }

  std::vector<std::string>& faults_;
  size_t readFaults_;
};

// Every fault of one level's text, its reading's and then its checks'; false when the text
// holds no level at all.
bool ReadLevel(const std::string& text, LevelLayout& layout, std::vector<std::string>& faults) {
  faults = RecordFaultsFromText(text, layout);
  // A first fault that names no field concerns the text as a whole, and checking an unfilled
  // layout would only add misleading faults. The list is tested for being empty before its first
  // entry is read.
  if (!faults.empty() && FaultField(faults[0]).empty()) return false;
  LayoutCheck(faults).Level(layout);
  return true;
}
}  // namespace

bool LevelCatalog::ParseLevel(const std::string& text, LevelLayout& layout, std::string* why) {
  std::vector<std::string> faults;
  // The result can be ignored, because a false one comes with at least one fault. On failure the
  // layout may be partly filled and should not be used.
  ReadLevel(text, layout, faults);
  if (faults.empty()) return true;
  if (why) *why = faults[0];
  return false;
}

// Returns what could be read even when there were faults, so the result is complete only if
// nothing was added to the faults.
std::vector<LevelCatalog::LevelFile> LevelCatalog::Read(const std::filesystem::path& contentDir,
                                                        std::vector<std::string>& faults) {
  const auto folder = contentDir / "levels";
  const std::string listPath = (folder / "levels.json").string();
  const auto fault = [&](const std::string& path, const std::string& what) {
    faults.push_back(fmt::format("{}: {}", path, what));
  };
  LevelList list;
  const ReadResult listText = ReadTextFile(folder / "levels.json");
  // Without the list there are no file names to go on with, so this is the one fault that ends the
  // reading at once.
  if (!listText.ok) {
    fault(listPath, ReadFault(listText));
    return {};
  }
  const std::vector<std::string> listFaults = RecordFaultsFromText(listText.text, list);
  for (const std::string& why : listFaults) fault(listPath, why);
  // The count is judged only for a list that read well, as a faulty one may be short for that
  // reason alone. If LOOP_LEVEL were 3, a list of two levels would be a fault and one of three
  // would pass.
  if (listFaults.empty() && list.levels.size() < static_cast<size_t>(LevelsManager::LOOP_LEVEL))
    fault(listPath,
          fmt::format("the loop goes back to level {}, so at least {} levels are "
                      "needed, not {}",
                      LevelsManager::LOOP_LEVEL, LevelsManager::LOOP_LEVEL, list.levels.size()));
  std::vector<LevelFile> read;
  // Spots share one save folder: a name used twice would share, and overwrite, one record.
  std::map<std::string, std::string> spotOwners;
  for (const std::string& file : list.levels) {
    // A name with a separator or ".." could lead out of the levels folder, and an empty one would
    // name the folder itself. Only this entry is skipped, and the others are still read.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file == ".." || file.empty()) {
      fault(listPath, fmt::format("level file \"{}\" must be a plain file name", file));
      continue;
    }
    const std::string path = (folder / file).string();
    const ReadResult text = ReadTextFile(folder / file);
    if (!text.ok) {
      fault(path, ReadFault(text));
      continue;
    }
    LevelFile level{file, {}};
    std::vector<std::string> why;
    const bool readable = ReadLevel(text.text, level.layout, why);
    for (const std::string& w : why) fault(path, w);
    // Its faults are already noted, and there are no build spots worth comparing.
    if (!readable) continue;
    for (size_t i = 0; i < level.layout.buildSpots.size(); ++i) {
      const std::string& name = level.layout.buildSpots[i].barrackName;
      if (Saver::UnsafeNameReason(name)) continue;  // faulted already
      // An existing entry is kept, so each later use is reported against the first. If a.json and
      // b.json both have a spot "north", the fault is put on b.json and names a.json. A repeat
      // within one file is caught the same way.
      auto [owner, fresh] = spotOwners.emplace(name, file);
      if (!fresh)
        fault(path, fmt::format("field \"buildSpots[{}].barrackName\": build spot name \"{}\" is "
                                "already used in {}",
                                i, name, owner->second));
    }
    // A level with faulty fields is still added here; Load throws the whole result away in that
    // case.
    read.push_back(std::move(level));
  }
  return read;
}

bool LevelCatalog::Load(const std::filesystem::path& contentDir, std::string* error) {
  // Cleared before anything is read, so a failed load leaves the catalog empty rather than holding
  // the levels of an earlier one.
  levels_.clear();
  std::vector<std::string> faults;
  std::vector<LevelFile> read = Read(contentDir, faults);
  if (!faults.empty()) {
    if (error) {
      // Earlier text in the caller's string is replaced, and the faults follow one to a line.
      error->clear();
      for (const std::string& f : faults) AddFaultLines(error, f);
    }
    return false;
  }
  // The layouts keep the order of the list, and the file names, needed only for reading, are
  // dropped.
  for (LevelFile& level : read) levels_.push_back(std::move(level.layout));
  return true;
}

}  // namespace sf
