#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/spatial_grid.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/path_field.h"

namespace sf {

class Navigation;

// One asked-for destination, shared by every agent that asked for the same point.
struct NavTarget {
  uint64_t key = 0;
  dtPolyRef goalRef = 0;  // 0: no mesh near the asked point
  Vec3 goal{0};
  std::unique_ptr<PathField> field;  // made once an agent outside the goal polygon asks
  bool fieldStale = false;           // the field was made for an earlier goal
  int walkers = 0;                   // agents not stopped that head here, as of this step
  uint64_t walkersStep = 0;          // the step walkers was counted in
};

// Moves the enabled agents: paths come from fields shared per destination (crowd_routes),
// steering looks only at neighbours found in a uniform grid (crowd_steering), and Detour
// keeps every step on the mesh.
class Crowd {
 public:
  explicit Crowd(Navigation& owner) : owner_(owner) {}
  ~Crowd();

  void SetMesh(const NavMesh* mesh);
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  bool SetDestination(NavAgent& agent, Vec3 point);
  bool Warp(NavAgent& agent, Vec3 position);
  // eye: the main camera's position, beyond fullRateDistance of which agents move only every
  // kFarMoveInterval-th step and steer among their neighbours every kFarSteerInterval-th;
  // null moves and steers all every step.
  void Update(float dt, const Vec3* eye, float fullRateDistance);
  size_t size() const { return agents_.size(); }
  Vec3 VelocityOf(const NavAgent& agent) const { return walks_[agent.slot_].velocity; }

 private:
  bool Place(NavAgent& agent, NavWalk& walk, Vec3 position);
  std::shared_ptr<NavTarget> TargetFor(Vec3 point, std::shared_ptr<NavTarget> old);
  bool Route(NavAgent& agent, const NavWalk& walk);
  void FindCorner(NavAgent& agent, const NavWalk& walk);
  Vec3 Desired(NavAgent& agent, NavWalk& walk, size_t i, float dt);
  bool MovesThisStep(const NavWalk& walk, bool hasEye) const;
  void Prepare(size_t i, float dt);
  void Enter(size_t i);
  struct Steering {
    Vec3 velocity;  // the wanted one, veered off from neighbours ahead
    Vec3 push;      // out of overlaps
  };
  Steering Steer(size_t i, Vec3 velocity);
  Steering SteerOnTurn(size_t i, Vec3 velocity);
  Vec3 SteerAsLastTurn(size_t i, Vec3 velocity);
  void Move(NavWalk& walk, Vec3 to, float dt);
  bool StaysInside(dtPolyRef ref, Vec3 to, float* height) const;
  static void Turn(NavWalk& walk, Vec3 position, float dt);
  void NoticeOutsideMove(NavAgent& agent, NavWalk& walk);
  void PrefetchForPrepare(size_t i, bool hasEye) const;

  Navigation& owner_;
  const NavMesh::Detour* mesh_ = nullptr;
  std::vector<NavAgent*> agents_;
  std::vector<NavWalk> walks_;  // indexed like agents_
  std::unordered_map<uint64_t, std::weak_ptr<NavTarget>> targets_;
  size_t targetsAtPrune_ = 64;
  uint64_t frame_ = 0;
  static constexpr unsigned kFarMoveInterval = 2;
  static constexpr unsigned kFarSteerInterval = 4;  // a multiple of kFarMoveInterval
  static constexpr unsigned kCornerInterval = 8;    // steps between a walker's corner refreshes
  bool OnTurn(const NavWalk& walk, unsigned interval) const {
    return (frame_ + walk.phase) % interval == 0;
  }
  // Per polygon: its height when it is flat (outline and detail), else NaN.
  std::vector<float> flatHeight_;
  dtPolyRef polyBase_ = 0;

  // Per-step scratch, indexed like agents_.
  // What gathering reads of a neighbour, which changes while the step runs.
  struct Arrival {
    NavTarget* target;
    bool was;  // as the last step left it
    bool now;
  };
  std::vector<Arrival> arrival_;
  struct Mover {
    size_t index;  // into agents_
    float dt;      // the time its move covers
  };
  std::vector<Mover> movers_;

  // What steering reads of a neighbour, packed by grid cell.
  struct Near {
    float x, z, radius, vx, vz;
    uint32_t index;  // into agents_
    bool stopped;
  };
  SpatialGrid<Near> grid_;  // over the mesh bounds
  std::vector<Near> placed_;
  float maxRadius_ = 0;
};

}  // namespace sf
