#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "game/content/barrack_data.h"
#include "game/core/level_data.h"

namespace sf {

// An axis-aligned box of a level: centre and full size in metres.
struct LayoutBox {
  std::vector<float> center;
  std::vector<float> size;
  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }
};

// An enemy unit of a group: the object template it is built from, and its place relative
// to the group.
struct LayoutEnemy {
  std::string unit;
  std::vector<float> position;
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("position", position);
  }
};

// A group of enemy units standing together. A tutor group of the first level waits hidden
// until the tutorial shows it.
struct LayoutEnemyGroup {
  std::string name;
  std::vector<float> position;
  bool isTutor = false;
  std::vector<LayoutEnemy> members;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("position", position);
    v("isTutor", isTutor);
    v("members", members);
  }
};

// A build spot of the base: its record name (unique over every level), its price and place,
// the kind of barrack it builds (a file under data/barracks/) and that barrack's seconds
// between units.
struct LayoutBuildSpot {
  std::string barrackName;
  int32_t prise = 0;
  std::vector<float> position;
  std::string kind;
  float cooldown = 0;
  template <class V>
  void Fields(V& v) {
    v("barrackName", barrackName);
    v("prise", prise);
    v("position", position);
    v("kind", kind);
    v("cooldown", cooldown, ValueRange{0, 3600, true});
  }
};

// One level file under data/levels/.
struct LevelLayout {
  LevelData levelData;
  std::vector<float> position;  // where the level's object is placed
  LayoutBox ground;
  LayoutBox baseArea;
  LayoutBox battleStartZone;
  LayoutBox upgradeArea;
  LayoutBox healArea;  // on the base: driving in refills the vehicle
  std::vector<float> playerStart;
  std::vector<LayoutBox> walkable;   // navigation geometry: floors
  std::vector<LayoutBox> obstacles;  // navigation geometry: blocks
  std::vector<LayoutBuildSpot> buildSpots;
  std::vector<std::string> buildingTour;  // barrack names shown once, in order
  std::vector<std::vector<float>> coins;  // pickups lying on the base at load
  std::vector<LayoutBox> cheatZones;      // debug coin zones (cheat runs only)
  std::vector<LayoutEnemyGroup> enemyGroups;
  std::string look = "sand";  // the ground's look: a name of GROUND_LOOKS
  int32_t timeLimit = 0;      // seconds to win the run in; 0: none

  template <class V>
  void Fields(V& v) {
    v("levelData", levelData);
    v("position", position);
    v("ground", ground);
    v("baseArea", baseArea);
    v("battleStartZone", battleStartZone);
    v("upgradeArea", upgradeArea);
    v("healArea", healArea);
    v("playerStart", playerStart);
    v("walkable", walkable);
    v("obstacles", obstacles);
    v("buildSpots", buildSpots);
    v("buildingTour", buildingTour);
    v("coins", coins);
    v("cheatZones", cheatZones);
    v("enemyGroups", enemyGroups);
    v("look", look);
    v("timeLimit", timeLimit, ValueRange{0, 86400});
  }
};

// data/levels/levels.json: the level files in play order.
struct LevelList {
  std::vector<std::string> levels;
  template <class V>
  void Fields(V& v) {
    v("levels", levels);
  }
};

}  // namespace sf
