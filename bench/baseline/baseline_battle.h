#pragma once
// The army battle written plainly: one thread, a uniform grid, no engine. The battles built
// on the engine share its rules and layout and are measured against it.
#include <vector>

namespace sf::baseline {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kFrames = 600;
inline constexpr float kSpeed = 3.5f;
inline constexpr int kHealth = 100;
inline constexpr int kDamage = 10;
inline constexpr float kRange = 8;        // detection radius
inline constexpr float kShotPeriod = 1;   // one shot a second while a target is in range
inline constexpr float kRetarget = 1.5f;  // the roster's retargeting period
inline constexpr float kHalfArea = 100;   // a 200 x 200 m level

// Where units start: two armies of n / 2 in rows of up to 100, 1.8 m apart, front lines
// 20 m apart; side 0 faces +z, side 1 faces -z. Units alternate sides. Groups are blocks of
// 10 x 10 units; a group's node is the middle of its block.
struct Place {
  float x, z;
  int side, group;
};
struct GroupNode {
  float x, z;
  int side;
};
struct Layout {
  std::vector<Place> units;
  std::vector<GroupNode> groups;
};
Layout ArmyLayout(int units);

struct BattleResult {
  double msPerFrame = 0;  // simulation only, setup left out
  int survivors[2] = {0, 0};
};

BattleResult RunBattle(int units, int frames = kFrames);

}  // namespace sf::baseline
