/*
 * Simulates two armies that walk toward each other's groups and shoot, and measures the time a
 * frame takes. ArmyLayout places the units and group nodes, Battle copies them into its own
 * records, and RunBattle steps the battle and reports mean time and survivors. A frame retargets
 * both sides when due, rebuilds the grids, then updates the living units in index order. The grids
 * keep the positions they were built with while units change in place, so a death counts at once
 * for the units updated later, but a move shows in searches only from the next frame.
 */
#include "bench/baseline/baseline_battle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sf::baseline {
namespace {

constexpr float kSpacing = 1.8f;
constexpr int kPerRow = 100;
constexpr float kFront = 10;          // each front line's distance from the middle
constexpr float kArrive = 0.15f;      // arrival slack beyond the stopping distance (0)
constexpr float kTurnRate = 10;       // of the remaining yaw per second while aiming
constexpr float kWalkTurn = 2.0944f;  // radians per second (120 degrees) while walking
constexpr int kGroupSide = 10;
constexpr float kBodyRadius = 0.4f;  // walkers push out of each other's bodies

enum class State : uint8_t { Idle, Move, Attack };

// Angles are measured with atan2(x, z), so yaw 0 faces +z. The cooldown starts at 0 and may run
// below it, so a unit's first shot leaves without a wait.
struct Unit {
  float x, z;
  float yaw = 0;      // facing, radians about the vertical
  float heading = 0;  // facing of the walk toward the target
  float targetX = 0, targetZ = 0;
  float cooldown = 0;  // until the next shot may leave
  int health = kHealth;
  int group;
  uint8_t side;
  State state = State::Idle;
  bool alive = true;
};

// The node stays where the layout put it, even when the units have walked off. living must match
// the number of group members still alive, as a group at 0 is no longer a target.
struct Group {
  float x, z;  // its node, where the army is sent
  int living = 0;
  uint8_t side;
};

// Living units (of one side, or of both), packed by cell of a uniform grid over the level.
class Grid {
 public:
  static constexpr int kBoth = -1;
  // Cells needed to span the 200 m level: 25 a side for the 8 m sight grids and 250 for the 0.8 m
  // body grid.
  explicit Grid(float cell)
      : cell_(cell), side_(static_cast<int>(std::ceil(2 * kHalfArea / cell))) {}

  void Build(const std::vector<Unit>& units, int side) {
    // A counting sort by cell: count, turn the counts into start offsets, then place. The extra
    // last entry lets the end of a cell be read as the start of the next, even for the last cell.
    start_.assign(static_cast<size_t>(side_ * side_) + 1, 0);
    cellOf_.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
      const Unit& u = units[i];
      // The cell is remembered for the placing pass below; -1 leaves out the dead and units of the
      // other side.
      cellOf_[i] = u.alive && (side == kBoth || u.side == side) ? Cell(u.x, u.z) : -1;
      if (cellOf_[i] >= 0) ++start_[static_cast<size_t>(cellOf_[i])];
    }
    // Replaces each count with the sum of those before it: counts 2, 0, 3 and the extra 0 become
    // starts 0, 2, 2, 5, and sum ends as the number of items.
    uint32_t sum = 0;
    for (uint32_t& s : start_) {
      const uint32_t c = s;
      s = sum;
      sum += c;
    }
    // A separate write position for each cell, so that start_ stays intact for the searches.
    fill_.assign(start_.begin(), start_.end() - 1);
    items_.resize(sum);
    for (size_t i = 0; i < units.size(); ++i)
      if (cellOf_[i] >= 0) {
        const Unit& u = units[i];
        items_[fill_[static_cast<size_t>(cellOf_[i])]++] = {u.x, u.z, static_cast<uint32_t>(i)};
      }
  }

  // Calls fn(index, dx, dz, d2) for the units strictly inside range of (x, z), as built.
  template <class F>
  void ForEachNear(float x, float z, float range, F&& fn) const {
    const int cx0 = Column(x - range), cx1 = Column(x + range);
    const int cz0 = Column(z - range), cz1 = Column(z + range);
    for (int cz = cz0; cz <= cz1; ++cz) {
      const size_t row = static_cast<size_t>(cz * side_);
      // Cells of one row lie next to each other in items_, so a single run from the start of the
      // first column to the end of the last covers the whole row.
      for (uint32_t k = start_[row + static_cast<size_t>(cx0)];
           k < start_[row + static_cast<size_t>(cx1) + 1]; ++k) {
        const Item& it = items_[k];
        const float dx = it.x - x, dz = it.z - z, d2 = dx * dx + dz * dz;
        if (d2 < range * range) fn(it.index, dx, dz, d2);
      }
    }
  }

  // The nearest unit still living strictly inside kRange of (x, z), or -1.
  int Nearest(const std::vector<Unit>& units, float x, float z) const {
    int best = -1;
    float bestD2 = kRange * kRange;
    ForEachNear(x, z, kRange, [&](uint32_t i, float, float, float d2) {
      // Tests alive again because the grid was built before this frame's shots, and a unit in it
      // may have been killed since. On equal distances the first one met stays.
      if (d2 < bestD2 && units[i].alive) {
        bestD2 = d2;
        best = static_cast<int>(i);
      }
    });
    return best;
  }

 private:
  struct Item {
    float x, z;
    uint32_t index;
  };
  int Column(float v) const {
    // Positions beyond the level land in the edge cells, so they are still found. With 8 m cells,
    // -100 gives column 0, 0 gives 12, and 100 gives 25, which is clamped to 24.
    return std::clamp(static_cast<int>((v + kHalfArea) / cell_), 0, side_ - 1);
  }
  int Cell(float x, float z) const { return Column(z) * side_ + Column(x); }

  float cell_;
  int side_;
  std::vector<uint32_t> start_, fill_;
  std::vector<int> cellOf_;
  std::vector<Item> items_;
};

float TurnToward(float from, float to, float maxStep) {
  // remainder picks the shorter way round: from 3 to -3 the difference of -6 becomes about +0.28.
  // The result is not wrapped back into one turn.
  float d = std::remainder(to - from, 2 * static_cast<float>(M_PI));
  return from + std::clamp(d, -maxStep, maxStep);
}

class Battle {
 public:
  explicit Battle(int count) {
    const Layout layout = ArmyLayout(count);
    // Groups come first, because each unit added below raises the living count of its group by
    // index.
    for (const GroupNode& node : layout.groups)
      groups_.push_back({node.x, node.z, 0, static_cast<uint8_t>(node.side)});
    for (const Place& p : layout.units) {
      Unit u{};
      u.x = p.x;
      u.z = p.z;
      u.yaw = p.side == 0 ? 0.0f : static_cast<float>(M_PI);
      u.side = static_cast<uint8_t>(p.side);
      u.group = p.group;
      ++groups_[static_cast<size_t>(p.group)].living;
      units_.push_back(u);
    }
    // Units alternate sides, so side 0 holds the even indices and side 1 the odd ones.
    lead_[0] = 0;
    lead_[1] = 1;
  }

  void Frame() {
    time_ += kDt;
    if (time_ >= nextRetarget_) {
      // Adding the period, not restarting from the current time, keeps the retargets at 0, 1.5, 3
      // s and so on without drift. The first frame always retargets.
      nextRetarget_ += kRetarget;
      for (uint8_t side = 0; side < 2; ++side) FindTargetForGroup(side);
    }
    sides_[0].Build(units_, 0);
    sides_[1].Build(units_, 1);
    bodies_.Build(units_, Grid::kBoth);
    for (Unit& u : units_)
      if (u.alive) Update(u);
  }

  int Survivors(uint8_t side) const {
    int n = 0;
    for (const Unit& u : units_) n += u.alive && u.side == side;
    return n;
  }

 private:
  // The living enemy group nearest the side's leading unit, or null.
  const Group* ClosestEnemyGroup(uint8_t side) {
    // Steps by two to stay on its own side, and never goes back, since the dead do not return. The
    // leader is thus the side's first living unit.
    size_t& lead = lead_[side];
    while (lead < units_.size() && !units_[lead].alive) lead += 2;
    if (lead >= units_.size()) return nullptr;
    const Unit& from = units_[lead];
    const Group* best = nullptr;
    float bestD2 = 0;
    for (const Group& g : groups_) {
      if (g.side == side || g.living == 0) continue;
      const float dx = g.x - from.x, dz = g.z - from.z, d2 = dx * dx + dz * dz;
      if (!best || d2 < bestD2) {
        best = &g;
        bestD2 = d2;
      }
    }
    return best;
  }

  void SetTarget(Unit& u, const Group& g) {
    u.targetX = g.x;
    u.targetZ = g.z;
    // Fixed when the target is set; being pushed aside while walking does not change it.
    u.heading = std::atan2(g.x - u.x, g.z - u.z);
    u.state = State::Move;
  }

  // Overrides the state of each living unit of the side, attackers included: they walk for a frame
  // or more until Update finds an enemy in range again.
  void FindTargetForGroup(uint8_t side) {
    const Group* g = ClosestEnemyGroup(side);
    for (Unit& u : units_)
      if (u.alive && u.side == side) {
        if (g)
          SetTarget(u, *g);
        else
          u.state = State::Idle;
      }
  }

  void Update(Unit& u) {
    u.cooldown -= kDt;
    const int nearest = sides_[1 - u.side].Nearest(units_, u.x, u.z);
    // One state is handled a frame, so a unit that spots an enemy while idle or walking starts to
    // aim and shoot on the next frame.
    switch (u.state) {
      case State::Idle:
        if (nearest >= 0) u.state = State::Attack;
        break;
      case State::Move:
        if (nearest >= 0)
          u.state = State::Attack;
        else
          Walk(u);
        break;
      case State::Attack:
        if (nearest >= 0) {
          Attack(u, units_[static_cast<size_t>(nearest)]);
        } else if (const Group* g = ClosestEnemyGroup(u.side)) {
          SetTarget(u, *g);
        } else {
          u.state = State::Idle;
        }
        break;
    }
  }

  void Walk(Unit& u) {
    const float dx = u.targetX - u.x, dz = u.targetZ - u.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Returning here also keeps the division by d below away from zero.
    if (d <= kArrive) {
      u.state = State::Idle;
      return;
    }
    // The share of the remaining offset covered this frame. A full step is 3.5 / 60, about 0.058
    // m; the min makes the last one end on the target, not beyond it.
    const float step = std::min(kSpeed * kDt, d) / d;
    float px = 0, pz = 0;
    bodies_.ForEachNear(u.x, u.z, 2 * kBodyRadius, [&](uint32_t i, float ox, float oz, float d2) {
      const Unit& other = units_[i];
      // The grid holds this unit too, so it must skip itself. Bodies at nearly the same spot give
      // no usable direction and would divide by almost zero.
      if (&other == &u || d2 < 1e-8f) return;
      const float dist = std::sqrt(d2);
      // Two walkers each take half of their overlap, but a standing neighbour does not move aside,
      // so the walker takes it all. At 0.6 m apart the overlap is 0.2 m: 0.1 m from a walker, 0.2
      // m from a standing unit.
      const float share = other.state == State::Move ? 0.5f : 1.0f;
      const float push = (2 * kBodyRadius - dist) * share / dist;
      px -= ox * push;
      pz -= oz * push;
    });
    // Limits the summed push to 0.2 m a frame while keeping its direction, so that a dense crowd
    // cannot throw a unit far.
    const float pushed = std::sqrt(px * px + pz * pz), cap = kBodyRadius / 2;
    const float keep = pushed > cap ? cap / pushed : 1;
    u.x += dx * step + px * keep;
    u.z += dz * step + pz * keep;
    if (u.yaw != u.heading) u.yaw = TurnToward(u.yaw, u.heading, kWalkTurn * kDt);
  }

  void Attack(Unit& u, Unit& enemy) {
    const float aim = std::atan2(enemy.x - u.x, enemy.z - u.z);
    // Closes a sixth of the remaining angle each frame (10 / 60), so the turn slows as it nears
    // the aim. The shot does not wait for it.
    u.yaw += std::remainder(aim - u.yaw, 2 * static_cast<float>(M_PI)) * (kTurnRate * kDt);
    if (u.cooldown > 0) return;
    u.cooldown = kShotPeriod;
    enemy.health -= kDamage;
    // Nearest returns only living units, so a unit dies once and its group's count drops once. At
    // 100 health and 10 damage that takes ten hits.
    if (enemy.health <= 0) {
      enemy.alive = false;
      --groups_[static_cast<size_t>(enemy.group)].living;
    }
  }

  std::vector<Unit> units_;
  std::vector<Group> groups_;
  // The cell size equals the search range in these grids and in the body grid, so a search visits
  // at most three by three cells.
  Grid sides_[2] = {Grid(kRange), Grid(kRange)};
  Grid bodies_{2 * kBodyRadius};
  size_t lead_[2];
  float time_ = 0;
  float nextRetarget_ = 0;
};

}  // namespace

// Needs a count of at least 2, since the row length divides below; an odd count loses its last
// unit. For 1,000 units each army has 5 rows of 100 in 10 groups, for 10,000 it has 50 rows in 50
// groups.
Layout ArmyLayout(int count) {
  Layout layout;
  const int perArmy = count / 2;
  const int perRow = std::min(kPerRow, perArmy);
  const float width = static_cast<float>(perRow - 1) * kSpacing;
  const int groupsPerRow = (perRow + kGroupSide - 1) / kGroupSide;
  const int rows = (perArmy + perRow - 1) / perRow;
  const int groupsPerSide = groupsPerRow * ((rows + kGroupSide - 1) / kGroupSide);
  for (int side = 0; side < 2; ++side)
    for (int g = 0; g < groupsPerSide; ++g) layout.groups.push_back({0, 0, side});
  std::vector<int> members(layout.groups.size(), 0);
  for (int i = 0; i < 2 * perArmy; ++i) {
    // Of 10,000 units, unit 2507 has side 1, k 1253, column 53 and row 12. It starts at x 6.3, z
    // 31.6 in group 50 + 10 + 5 = 65.
    const int side = i % 2, k = i / 2, column = k % perRow, row = k / perRow;
    const float towardBack = side == 0 ? -1.0f : 1.0f;
    Place p{static_cast<float>(column) * kSpacing - width / 2,
            towardBack * (kFront + static_cast<float>(row) * kSpacing), side,
            side * groupsPerSide + (row / kGroupSide) * groupsPerRow + column / kGroupSide};
    GroupNode& g = layout.groups[static_cast<size_t>(p.group)];
    // The nodes first gather the sums of their members' positions; the loop below divides them
    // into means.
    g.x += p.x;
    g.z += p.z;
    ++members[static_cast<size_t>(p.group)];
    layout.units.push_back(p);
  }
  for (size_t g = 0; g < layout.groups.size(); ++g) {
    layout.groups[g].x /= static_cast<float>(members[g]);
    layout.groups[g].z /= static_cast<float>(members[g]);
  }
  return layout;
}

BattleResult RunBattle(int units, int frames) {
  Battle battle(units);
  // The clock starts after the battle is set up, so only the frames are timed. frames must be
  // above 0, as it divides the total.
  const auto began = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) battle.Frame();
  const auto ended = std::chrono::steady_clock::now();
  BattleResult r;
  r.msPerFrame = std::chrono::duration<double, std::milli>(ended - began).count() / frames;
  r.survivors[0] = battle.Survivors(0);
  r.survivors[1] = battle.Survivors(1);
  return r;
}

}  // namespace sf::baseline
