#include "engine/nav/crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "NavAgent keeps polygon refs in 32 bits");

constexpr Vec3 kPlaceExtents{2, 3, 2};
constexpr float kTargetReach[] = {2, 10, 50};  // growing searches for a destination's mesh point
constexpr float kKeyCell = 0.05f;              // destinations this close share one target
constexpr int kCorridor = 32;                  // polygons looked ahead for the next corner
constexpr float kCornerRefresh = 0.5f;         // recompute the corner this close to it
constexpr float kGridCell = 2.0f;              // neighbour grid cell, unless the level is huge
constexpr int kMaxGridSide = 512;

float FlatDistance2(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

uint64_t KeyOf(Vec3 p) {
  auto q = [](float v) {
    const double cell = std::clamp(std::floor(static_cast<double>(v) / kKeyCell), -1e15, 1e15);
    return static_cast<uint64_t>(static_cast<int64_t>(cell)) & 0x1fffff;
  };
  return q(p.x) | q(p.y) << 21 | q(p.z) << 42;
}

}  // namespace

Crowd::~Crowd() {
  for (NavAgent* a : agents_) a->navigation_ = nullptr;
}

void Crowd::SetMesh(const NavMesh* mesh) {
  mesh_ = mesh ? &mesh->detour() : nullptr;
  targets_.clear();
  if (mesh_) {
    const dtMeshHeader& h = *mesh_->tile->header;
    gridMin_ = Vec3(h.bmin[0], h.bmin[1], h.bmin[2]);
    const float side = std::max(h.bmax[0] - h.bmin[0], h.bmax[2] - h.bmin[2]);
    cellSize_ = std::max(kGridCell, side / kMaxGridSide);
    gridW_ = std::max(1, static_cast<int>(std::ceil((h.bmax[0] - h.bmin[0]) / cellSize_)));
    gridH_ = std::max(1, static_cast<int>(std::ceil((h.bmax[2] - h.bmin[2]) / cellSize_)));
  }
  for (NavAgent* a : agents_) {
    a->target_.reset();
    a->hasPath_ = false;
    a->velocity_ = Vec3(0);
    a->polyRef_ = 0;
    if (mesh_) Place(*a, a->transform().position());
  }
}

void Crowd::Add(NavAgent& a) {
  a.navigation_ = &owner_;
  a.slot_ = agents_.size();
  agents_.push_back(&a);
  a.polyRef_ = 0;
  if (mesh_ && !Place(a, a.transform().position()))
    Log::Warning("NavAgent on \"{}\" is not near the navigation mesh", a.gameObject().name());
}

void Crowd::Remove(NavAgent& a) {
  const size_t slot = a.slot_;
  agents_[slot] = agents_.back();
  agents_[slot]->slot_ = slot;
  agents_.pop_back();
  a.navigation_ = nullptr;
  a.target_.reset();
  a.hasPath_ = false;
  a.velocity_ = Vec3(0);
  a.polyRef_ = 0;
}

bool Crowd::Place(NavAgent& a, Vec3 position) {
  dtPolyRef ref = 0;
  Vec3 onMesh = position;
  if (mesh_)
    mesh_->query->findNearestPoly(Ptr(position), Ptr(kPlaceExtents), &mesh_->filter, &ref,
                                  Ptr(onMesh));
  a.polyRef_ = ref;
  a.cornerPoly_ = 0;
  if (!ref) {
    a.written_ = position;
    return false;
  }
  a.navPosition_ = mesh_->Ground(onMesh);
  a.transform().SetPosition(a.navPosition_);
  a.written_ = a.transform().position();
  return true;
}

bool Crowd::Warp(NavAgent& a, Vec3 position) {
  dtPolyRef ref = 0;
  if (!mesh_ || !Finite(position) ||
      dtStatusFailed(mesh_->query->findNearestPoly(Ptr(position), Ptr(kPlaceExtents),
                                                   &mesh_->filter, &ref, nullptr)) ||
      !ref)
    return false;
  a.target_.reset();
  a.hasPath_ = false;
  a.velocity_ = Vec3(0);
  return Place(a, position);
}

std::shared_ptr<NavTarget> Crowd::TargetFor(Vec3 point) {
  const uint64_t key = KeyOf(point);
  if (auto it = targets_.find(key); it != targets_.end())
    if (auto t = it->second.lock()) return t;
  auto t = std::make_shared<NavTarget>();
  t->key = key;
  for (float reach : kTargetReach) {
    const Vec3 extents{reach};
    mesh_->query->findNearestPoly(Ptr(point), Ptr(extents), &mesh_->filter, &t->goalRef,
                                  Ptr(t->goal));
    if (t->goalRef) break;
  }
  t->goal = mesh_->Ground(t->goal);
  targets_[key] = t;
  if (targets_.size() > 2 * targetsAtPrune_) {
    std::erase_if(targets_, [](const auto& kv) { return kv.second.expired(); });
    targetsAtPrune_ = std::max<size_t>(64, targets_.size());
  }
  return t;
}

bool Crowd::SetDestination(NavAgent& a, Vec3 point) {
  if (!mesh_ || !Finite(point)) return false;
  if (!a.polyRef_ && !Place(a, a.transform().position())) {
    a.hasPath_ = false;
    return false;
  }
  if (!a.target_ || a.target_->key != KeyOf(point)) {
    a.target_ = TargetFor(point);
    a.cornerPoly_ = 0;
  } else if (a.hasPath_) {
    return true;  // game code re-sends its destination every frame
  }
  a.hasPath_ = a.target_->goalRef != 0;
  if (!a.hasPath_) return false;
  a.destination_ = a.target_->goal;
  return Route(a);
}

// Refreshes remaining distance and the next corner for the agent's polygon.
bool Crowd::Route(NavAgent& a) {
  NavTarget& t = *a.target_;
  if (a.polyRef_ == t.goalRef) {
    a.corner_ = t.goal;
    a.cornerTail_ = 0;
    a.cornerPoly_ = a.polyRef_;
  } else {
    if (!t.field) t.field = std::make_unique<PathField>(*mesh_, t.goalRef, t.goal);
    if (!t.field->Reach(a.polyRef_)) {
      a.hasPath_ = false;
      return false;
    }
    // Neighbours push agents off the line they planned, so corners are refreshed now and then.
    const bool stale = a.cornerPoly_ != a.polyRef_ || ((frame_ + a.slot_) & 7) == 0 ||
                       FlatDistance2(a.navPosition_, a.corner_) < kCornerRefresh * kCornerRefresh;
    if (stale) FindCorner(a);
  }
  a.remaining_ = Distance(a.navPosition_, a.corner_) + a.cornerTail_;
  return true;
}

void Crowd::FindCorner(NavAgent& a) {
  const NavTarget& t = *a.target_;
  const PathField& field = *t.field;
  dtPolyRef path[kCorridor];
  const int n = field.Corridor(a.polyRef_, path, kCorridor);
  const bool complete = path[n - 1] == t.goalRef;
  const Vec3 end = complete ? t.goal : field.Exit(path[n - 1]);
  // Metres from a point of the straight path (entering polygon ref) to the goal.
  auto toGoal = [&](Vec3 p, dtPolyRef ref, bool isEnd) {
    if (isEnd) return complete ? 0.0f : field.Cost(path[n - 1]);
    return Distance(p, field.Exit(ref)) + field.Cost(ref);
  };
  a.cornerPoly_ = a.polyRef_;
  constexpr int kMax = 3;
  float points[3 * kMax];
  unsigned char flags[kMax];
  dtPolyRef refs[kMax];
  int count = 0;
  if (dtStatusFailed(mesh_->query->findStraightPath(Ptr(a.navPosition_), Ptr(end), path, n, points,
                                                    flags, refs, &count, kMax)) ||
      count == 0) {
    a.corner_ = field.Exit(a.polyRef_);
    a.cornerTail_ = field.Cost(a.polyRef_);
    return;
  }
  auto point = [&](int k) { return Vec3(points[3 * k], points[3 * k + 1], points[3 * k + 2]); };
  int first = count - 1;
  for (int k = 1; k < count; ++k)
    if (FlatDistance2(point(k), a.navPosition_) > 0.01f) {
      first = k;
      break;
    }
  const int last = count - 1;
  float tail = toGoal(point(last), refs[last], (flags[last] & DT_STRAIGHTPATH_END) != 0);
  for (int k = first; k < last; ++k) tail += Distance(point(k), point(k + 1));
  a.corner_ = point(first);
  a.cornerTail_ = tail;
}

Vec3 Crowd::Desired(NavAgent& a, float dt) {
  a.arrived_ = false;
  if (!a.polyRef_ || a.isStopped || !a.hasPath_ || !Route(a)) return Vec3(0);
  const float left = a.remaining_ - a.stoppingDistance;
  // Once there, a nudge from a neighbour does not send it walking back at once.
  if (left <= 0 || (wasArrived_[a.slot_] && left <= a.radius)) {
    a.arrived_ = true;
    return Vec3(0);
  }
  Vec3 d = a.corner_ - a.navPosition_;
  d.y = 0;
  const float len = glm::length(d);
  if (len < 1e-4f) return Vec3(0);
  return d * (std::min(a.speed, left / dt) / len);
}

void Crowd::BuildGrid() {
  const size_t n = agents_.size();
  const size_t cells = static_cast<size_t>(gridW_) * static_cast<size_t>(gridH_);
  start_.assign(cells + 1, 0);
  cellOf_.resize(n);
  maxRadius_ = 0;
  size_t placed = 0;
  for (size_t i = 0; i < n; ++i) {
    const NavAgent& a = *agents_[i];
    if (!a.polyRef_) {
      cellOf_[i] = static_cast<uint32_t>(cells);
      continue;
    }
    maxRadius_ = std::max(maxRadius_, a.radius);
    const int cx =
        std::clamp(static_cast<int>((a.navPosition_.x - gridMin_.x) / cellSize_), 0, gridW_ - 1);
    const int cz =
        std::clamp(static_cast<int>((a.navPosition_.z - gridMin_.z) / cellSize_), 0, gridH_ - 1);
    cellOf_[i] = static_cast<uint32_t>(cz * gridW_ + cx);
    ++start_[cellOf_[i]];
    ++placed;
  }
  uint32_t sum = 0;
  for (size_t c = 0; c <= cells; ++c) sum += std::exchange(start_[c], sum);
  fill_.assign(start_.begin(), start_.end());
  near_.resize(placed);
  for (size_t i = 0; i < n; ++i) {
    if (cellOf_[i] >= cells) continue;
    const NavAgent& a = *agents_[i];
    near_[fill_[cellOf_[i]]++] = {a.navPosition_.x, a.navPosition_.z, a.radius,
                                  a.velocity_.x,    a.velocity_.z,    static_cast<uint32_t>(i)};
  }
}

template <class F>
void Crowd::ForNeighbours(size_t i, float range, F&& f) const {
  const Vec3 p = agents_[i]->navPosition_;
  const int x0 =
      std::clamp(static_cast<int>((p.x - range - gridMin_.x) / cellSize_), 0, gridW_ - 1);
  const int x1 =
      std::clamp(static_cast<int>((p.x + range - gridMin_.x) / cellSize_), 0, gridW_ - 1);
  const int z0 =
      std::clamp(static_cast<int>((p.z - range - gridMin_.z) / cellSize_), 0, gridH_ - 1);
  const int z1 =
      std::clamp(static_cast<int>((p.z + range - gridMin_.z) / cellSize_), 0, gridH_ - 1);
  for (int z = z0; z <= z1; ++z) {
    const size_t row = static_cast<size_t>(z * gridW_);
    for (uint32_t k = start_[row + static_cast<size_t>(x0)];
         k < start_[row + static_cast<size_t>(x1) + 1]; ++k) {
      const Near& b = near_[k];
      if (b.index == i) continue;
      const Vec3 d{b.x - p.x, 0, b.z - p.z};
      const float dist2 = d.x * d.x + d.z * d.z;
      if (dist2 < range * range) f(b, d, std::sqrt(dist2));
    }
  }
}

// Veers off early from neighbours it is closing in on, each to its own right when head-on.
// Bumping into one that already arrived at the same destination counts as arriving, so a
// crowd gathers around its goal instead of pressing into it.
Vec3 Crowd::Avoid(size_t i, Vec3 v) {
  NavAgent& a = *agents_[i];
  const float s = glm::length(v);
  const Vec3 dir = v / s;
  const Vec3 right{dir.z, 0, -dir.x};
  const float lookahead = std::clamp(a.speed * 0.5f, 0.5f, 2.0f);
  // The disc that every agent walking to this destination would fill, packed loosely.
  const float walkers = static_cast<float>(a.target_->walkers);
  const float gather =
      std::sqrt(a.stoppingDistance * a.stoppingDistance + walkers * 1.5f * a.radius * a.radius) +
      a.radius;
  const bool gathering = FlatDistance2(a.navPosition_, a.target_->goal) < gather * gather;
  Vec3 steer{0};
  ForNeighbours(i, a.radius + maxRadius_ + lookahead, [&](const Near& b, Vec3 d, float dist) {
    const float along = glm::dot(d, dir);
    if (along <= 0 || dist < 1e-4f) return;
    if (gathering && dist < a.radius + b.radius + 0.05f) {
      const NavAgent& other = *agents_[b.index];
      if ((other.arrived_ || wasArrived_[b.index]) && other.target_ == a.target_) a.arrived_ = true;
    }
    const float reach = lookahead + a.radius + b.radius;
    if (along > reach) return;
    if ((glm::dot(v, d) - (b.vx * d.x + b.vz * d.z)) / dist < 0.1f) return;  // not closing in
    const float lateral = glm::dot(d, right);
    const float width = a.radius + b.radius + 0.1f;
    if (std::abs(lateral) >= width) return;
    const float w = (1 - along / reach) * (1 - std::abs(lateral) / width);
    steer += (lateral > 0 ? -right : right) * w;
  });
  if (a.arrived_) return Vec3(0);
  if (steer == Vec3(0)) return v;
  return glm::normalize(dir + steer * 2.0f) * s;
}

// Pushes out of overlaps; a stopped neighbour does not give way, a moving one gives half.
Vec3 Crowd::Separate(size_t i) {
  const NavAgent& a = *agents_[i];
  Vec3 push{0};
  ForNeighbours(i, a.radius + maxRadius_, [&](const Near& b, Vec3 d, float dist) {
    const float overlap = a.radius + b.radius - dist;
    if (overlap <= 0) return;
    const float share = agents_[b.index]->isStopped ? 1.0f : 0.5f;
    Vec3 away;
    if (dist > 1e-4f) {
      away = -d / dist;
    } else {  // exactly on top of each other: split along a direction both agree on
      const size_t j = b.index;
      const float angle = 2.399963f * static_cast<float>(std::min(i, j));
      away = Vec3(std::cos(angle), 0, std::sin(angle)) * (i < j ? 1.0f : -1.0f);
    }
    push += away * (overlap * share);
  });
  const float len = glm::length(push);
  const float cap = a.radius * 0.5f;
  return len > cap ? push * (cap / len) : push;
}

void Crowd::Move(NavAgent& a, Vec3 to, float dt) {
  const Vec3 from = a.navPosition_;
  dtPolyRef visited[16];
  int count = 0;
  Vec3 result = from;
  if (dtStatusFailed(mesh_->query->moveAlongSurface(a.polyRef_, Ptr(from), Ptr(to), &mesh_->filter,
                                                    Ptr(result), visited, &count, 16)))
    return;
  if (count > 0) a.polyRef_ = visited[count - 1];
  // Right on a polygon's edge the height lookup can miss; the last height is then kept.
  float h = 0;
  result.y = dtStatusSucceed(mesh_->query->getPolyHeight(a.polyRef_, Ptr(result), &h))
                 ? h - mesh_->heightBias
                 : from.y;
  a.velocity_ = (result - from) / dt;
  a.navPosition_ = result;
  Transform& t = a.transform();
  const Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
  if (a.updateRotation && glm::length2(flat) > 0.01f)
    t.SetPositionAndRotation(result,
                             RotateTowards(t.rotation(), LookRotation(flat), a.angularSpeed * dt));
  else
    t.SetPosition(result);
  a.written_ = t.position();
}

void Crowd::Update(float dt) {
  if (!mesh_ || dt <= 0 || agents_.empty()) return;
  ++frame_;
  const size_t n = agents_.size();
  // An agent whose Transform was moved by other code walks on from where it was put.
  for (NavAgent* a : agents_) {
    const Vec3 p = a->transform().position();
    if (!a->polyRef_ || glm::length2(p - a->written_) > 1e-6f) Place(*a, p);
  }
  wasArrived_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    wasArrived_[i] = agents_[i]->arrived_;
    if (agents_[i]->target_) agents_[i]->target_->walkers = 0;
  }
  for (NavAgent* a : agents_)
    if (a->target_ && !a->isStopped) ++a->target_->walkers;
  desired_.resize(n);
  for (size_t i = 0; i < n; ++i) desired_[i] = Desired(*agents_[i], dt);
  BuildGrid();
  moves_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents_[i];
    if (!a.polyRef_ || a.isStopped) continue;
    Vec3 v = desired_[i];
    if (v != Vec3(0)) v = Avoid(i, v);
    moves_[i] = a.navPosition_ + v * dt + Separate(i);
  }
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents_[i];
    if (!a.polyRef_) continue;
    if (a.isStopped) {
      a.velocity_ = Vec3(0);
      continue;
    }
    if (moves_[i] == a.navPosition_) {
      a.velocity_ = Vec3(0);
      continue;
    }
    Move(a, moves_[i], dt);
  }
}

}  // namespace sf
