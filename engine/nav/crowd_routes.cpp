// Destinations shared per point, paths along their fields, and the walk each agent wants.
#include <algorithm>
#include <cmath>

#include "engine/nav/crowd.h"
#include "engine/nav/crowd_util.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

constexpr float kTargetReach[] = {2, 10, 50};  // growing searches for a destination's mesh point
constexpr float kKeyCell = 0.05f;              // destinations this close share one target
constexpr int kCorridor = 32;                  // polygons looked ahead for the next corner
constexpr float kCornerRefresh = 0.5f;         // recompute the corner this close to it

uint64_t KeyOf(Vec3 p) {
  auto q = [](float v) {
    const double cell = std::clamp(std::floor(static_cast<double>(v) / kKeyCell), -1e15, 1e15);
    return static_cast<uint64_t>(static_cast<int64_t>(cell)) & 0x1fffff;
  };
  return q(p.x) | q(p.y) << 21 | q(p.z) << 42;
}

}  // namespace

std::shared_ptr<NavTarget> Crowd::TargetFor(Vec3 point, std::shared_ptr<NavTarget> old) {
  const uint64_t key = KeyOf(point);
  const auto found = targets_.find(key);
  if (found != targets_.end())
    if (auto t = found->second.lock()) return t;
  std::shared_ptr<NavTarget> t;
  if (old && old.use_count() == 1) {
    // A lone chaser takes its target along, map entry and all, instead of making a new one
    // every few centimetres.
    t = std::move(old);
    auto entry = targets_.extract(t->key);
    if (found != targets_.end()) {
      found->second = t;
    } else if (entry) {
      entry.key() = key;
      entry.mapped() = t;
      targets_.insert(std::move(entry));
    } else {
      targets_[key] = t;
    }
  } else {
    t = std::make_shared<NavTarget>();
    targets_[key] = t;
    if (targets_.size() > 2 * targetsAtPrune_) {
      std::erase_if(targets_, [](const auto& kv) { return kv.second.expired(); });
      targetsAtPrune_ = std::max<size_t>(64, targets_.size());
    }
  }
  t->key = key;
  t->goalRef = 0;
  for (float reach : kTargetReach) {
    const Vec3 extents{reach};
    mesh_->query->findNearestPoly(Ptr(point), Ptr(extents), &mesh_->filter, &t->goalRef,
                                  Ptr(t->goal));
    if (t->goalRef) break;
  }
  t->goal = mesh_->Ground(t->goal);
  t->fieldStale = t->field != nullptr;
  return t;
}

bool Crowd::SetDestination(NavAgent& a, Vec3 point) {
  if (!mesh_ || !Finite(point)) return false;
  const uint64_t key = KeyOf(point);
  if (a.onMesh_ && a.hasPath_ && a.targetKey_ == key) {
    a.asked_ = point;
    return true;
  }
  NavWalk& w = walks_[a.slot_];
  w.due = true;
  if (!w.polyRef && !Place(a, w, w.transform->position())) {
    a.hasPath_ = false;
    return false;
  }
  a.asked_ = point;
  if (!a.target_ || a.targetKey_ != key) {
    a.target_ = TargetFor(point, std::move(a.target_));
    a.targetKey_ = key;
    a.cornerPoly_ = 0;
  } else if (a.hasPath_) {
    return true;
  }
  a.hasPath_ = a.target_->goalRef != 0;
  if (!a.hasPath_) return false;
  a.destination_ = a.target_->goal;
  return Route(a, w);
}

// Refreshes remaining distance and the next corner for the agent's polygon.
bool Crowd::Route(NavAgent& a, const NavWalk& w) {
  NavTarget& t = *a.target_;
  if (w.polyRef == t.goalRef) {
    a.corner_ = t.goal;
    a.cornerTail_ = 0;
    a.cornerPoly_ = w.polyRef;
  } else {
    if (!t.field)
      t.field = std::make_unique<PathField>(*mesh_, t.goalRef, t.goal);
    else if (t.fieldStale)
      t.field->Restart(t.goalRef, t.goal);
    t.fieldStale = false;
    if (!t.field->Reach(w.polyRef)) {
      a.hasPath_ = false;
      return false;
    }
    // Neighbours push agents off the line they planned, so corners are refreshed now and then.
    const bool stale = a.cornerPoly_ != w.polyRef || OnTurn(w, kCornerInterval) ||
                       FlatDistance2(w.position, a.corner_) < kCornerRefresh * kCornerRefresh;
    if (stale) FindCorner(a, w);
  }
  a.remaining_ = Distance(w.position, a.corner_) + a.cornerTail_;
  return true;
}

void Crowd::FindCorner(NavAgent& a, const NavWalk& w) {
  const NavTarget& t = *a.target_;
  const PathField& field = *t.field;
  dtPolyRef path[kCorridor];
  const int n = field.Corridor(w.polyRef, path, kCorridor);
  const bool complete = path[n - 1] == t.goalRef;
  const Vec3 end = complete ? t.goal : field.Exit(path[n - 1]);
  // Metres from a point of the straight path (entering polygon ref) to the goal.
  auto toGoal = [&](Vec3 p, dtPolyRef ref, bool isEnd) {
    if (isEnd) return complete ? 0.0f : field.Cost(path[n - 1]);
    return Distance(p, field.Exit(ref)) + field.Cost(ref);
  };
  a.cornerPoly_ = w.polyRef;
  constexpr int kMax = 3;
  float points[3 * kMax];
  unsigned char flags[kMax];
  dtPolyRef refs[kMax];
  int count = 0;
  if (dtStatusFailed(mesh_->query->findStraightPath(Ptr(w.position), Ptr(end), path, n, points,
                                                    flags, refs, &count, kMax)) ||
      count == 0) {
    a.corner_ = field.Exit(w.polyRef);
    a.cornerTail_ = field.Cost(w.polyRef);
    return;
  }
  auto point = [&](int k) { return Vec3(points[3 * k], points[3 * k + 1], points[3 * k + 2]); };
  int first = count - 1;
  for (int k = 1; k < count; ++k)
    if (FlatDistance2(point(k), w.position) > 0.01f) {
      first = k;
      break;
    }
  const int last = count - 1;
  float tail = toGoal(point(last), refs[last], (flags[last] & DT_STRAIGHTPATH_END) != 0);
  for (int k = first; k < last; ++k) tail += Distance(point(k), point(k + 1));
  a.corner_ = point(first);
  a.cornerTail_ = tail;
}

Vec3 Crowd::Desired(NavAgent& a, NavWalk& w, size_t i, float dt) {
  w.arrived = false;
  if (!w.polyRef || w.isStopped || !a.hasPath_ || !Route(a, w)) return Vec3(0);
  const float left = a.remaining_ - w.stoppingDistance;
  // Once there, a nudge from a neighbour does not send it walking back at once.
  if (left <= 0 || (arrival_[i].was && left <= w.radius)) {
    w.arrived = true;
    return Vec3(0);
  }
  Vec3 d = a.corner_ - w.position;
  d.y = 0;
  const float len = glm::length(d);
  if (len < 1e-4f) return Vec3(0);
  return d * (std::min(w.speed, left / dt) / len);
}

}  // namespace sf
