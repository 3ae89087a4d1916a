#include "engine/nav/crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/nav/crowd_util.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "NavAgent keeps polygon refs in 32 bits");

constexpr Vec3 kPlaceExtents{2, 3, 2};
constexpr float kGridCell = 2.0f;  // neighbour grid cell, unless the level is huge
constexpr float kFlatTolerance = 1e-4f;
constexpr float kFacingSlack = 0.99999f;  // cosine under which an agent still turns (0.26°)

// The height of a polygon whose outline and detail vertices are all level, else NaN.
float FlatHeight(const dtMeshTile& tile, int index) {
  const dtPoly& poly = tile.polys[index];
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (poly.getType() != DT_POLYTYPE_GROUND) return nan;
  const float y = tile.verts[poly.verts[0] * 3 + 1];
  auto level = [&](float v) { return std::abs(v - y) <= kFlatTolerance; };
  for (int k = 1; k < poly.vertCount; ++k)
    if (!level(tile.verts[poly.verts[k] * 3 + 1])) return nan;
  if (tile.detailMeshes) {
    const dtPolyDetail& detail = tile.detailMeshes[index];
    for (unsigned int k = 0; k < detail.vertCount; ++k)
      if (!level(tile.detailVerts[(detail.vertBase + k) * 3 + 1])) return nan;
  }
  return y;
}

// The agent's settings that its walk copies each move: a change to any of them is a new
// request, taken up at once.
auto Settings(const NavAgent& a) {
  return std::tie(a.radius, a.speed, a.angularSpeed, a.stoppingDistance, a.isStopped,
                  a.updateRotation);
}
auto Settings(NavWalk& w) {
  return std::tie(w.radius, w.speed, w.angularSpeed, w.stoppingDistance, w.isStopped,
                  w.updateRotation);
}

}  // namespace

// What the first pass reads a few slots on, in two stages: the agent's settings and route and
// the stamp of its Transform, then, once the agent came, its destination; of an agent that
// waits for its turn only the settings that would make it move.
void Crowd::PrefetchForPrepare(size_t i, bool hasEye) const {
  const size_t n = agents_.size();
  if (const size_t j = i + kPrefetchStage; j < n && MovesThisStep(walks_[j], hasEye))
    if (const NavTarget* t = agents_[j]->target_.get()) __builtin_prefetch(t);
  if (const size_t j = i + 2 * kPrefetchStage; j < n) {
    const NavAgent& a = *agents_[j];
    if (!MovesThisStep(walks_[j], hasEye)) {
      PrefetchSpan(&a.speed, &a.updateRotation + 1);
      return;
    }
    PrefetchSpan(&a.speed, &a.destination_);
    PrefetchSpan(walks_[j].transform, 24);
  }
}

Crowd::~Crowd() {
  for (size_t i = 0; i < agents_.size(); ++i) {
    agents_[i]->parked_ = walks_[i];
    agents_[i]->navigation_ = nullptr;
  }
}

void Crowd::SetMesh(const NavMesh* mesh) {
  mesh_ = mesh ? &mesh->detour() : nullptr;
  targets_.clear();
  if (mesh_) {
    const dtMeshHeader& h = *mesh_->tile->header;
    grid_.SetArea(Vec2(h.bmin[0], h.bmin[2]), Vec2(h.bmax[0], h.bmax[2]), kGridCell);
    polyBase_ = mesh_->mesh->getPolyRefBase(mesh_->tile);
    flatHeight_.resize(static_cast<size_t>(h.polyCount));
    for (int i = 0; i < h.polyCount; ++i)
      flatHeight_[static_cast<size_t>(i)] = FlatHeight(*mesh_->tile, i);
  } else {
    flatHeight_.clear();
  }
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavAgent& a = *agents_[i];
    NavWalk& w = walks_[i];
    w.due = true;
    a.target_.reset();
    a.hasPath_ = false;
    w.velocity = Vec3(0);
    w.polyRef = 0;
    a.onMesh_ = false;
    if (mesh_) Place(a, w, w.transform->position());
  }
}

void Crowd::Add(NavAgent& a) {
  a.navigation_ = &owner_;
  a.slot_ = agents_.size();
  agents_.push_back(&a);
  NavWalk& w = walks_.emplace_back(a.parked_);
  w.transform = &a.transform();
  w.polyRef = 0;
  w.due = true;
  w.owed = 0;
  // Turns go round the slots, so that far agents take theirs in even shares.
  w.phase = static_cast<uint8_t>(-a.slot_ & 7);
  a.onMesh_ = false;
  if (mesh_ && !Place(a, w, w.transform->position()))
    Log::Warning("NavAgent on \"{}\" is not near the navigation mesh", a.gameObject().name());
}

void Crowd::Remove(NavAgent& a) {
  const size_t slot = a.slot_;
  a.parked_ = walks_[slot];
  walks_[slot] = walks_.back();
  walks_.pop_back();
  agents_[slot] = agents_.back();
  agents_[slot]->slot_ = slot;
  agents_.pop_back();
  // The step's scratch in the slot was the leaver's.
  if (slot < walks_.size()) walks_[slot].due = true;
  a.navigation_ = nullptr;
  a.target_.reset();
  a.hasPath_ = false;
  a.parked_.velocity = Vec3(0);
  a.parked_.polyRef = 0;
  a.onMesh_ = false;
}

bool Crowd::Place(NavAgent& a, NavWalk& w, Vec3 position) {
  dtPolyRef ref = 0;
  Vec3 onMesh = position;
  if (mesh_)
    mesh_->query->findNearestPoly(Ptr(position), Ptr(kPlaceExtents), &mesh_->filter, &ref,
                                  Ptr(onMesh));
  w.polyRef = ref;
  a.onMesh_ = ref != 0;
  a.cornerPoly_ = 0;
  if (!ref) {
    w.written = position;
    return false;
  }
  w.position = mesh_->Ground(onMesh);
  w.transform->SetPosition(w.position);
  w.written = w.transform->position();
  w.writtenStamp = w.transform->changeStamp();
  return true;
}

bool Crowd::Warp(NavAgent& a, Vec3 position) {
  dtPolyRef ref = 0;
  if (!mesh_ || !Finite(position) ||
      dtStatusFailed(mesh_->query->findNearestPoly(Ptr(position), Ptr(kPlaceExtents),
                                                   &mesh_->filter, &ref, nullptr)) ||
      !ref)
    return false;
  NavWalk& w = walks_[a.slot_];
  a.target_.reset();
  a.hasPath_ = false;
  w.velocity = Vec3(0);
  w.due = true;
  return Place(a, w, position);
}

// A step that ends inside the agent's own flat polygon needs no walk along the surface: the
// polygon is convex, so the straight step is the walk.
bool Crowd::StaysInside(dtPolyRef ref, Vec3 to, float* height) const {
  const uint32_t index = ref - polyBase_;
  if (index >= flatHeight_.size() || std::isnan(flatHeight_[index])) return false;
  const dtMeshTile& tile = *mesh_->tile;
  const dtPoly& poly = tile.polys[index];
  float verts[3 * DT_VERTS_PER_POLYGON];
  for (int k = 0; k < poly.vertCount; ++k) dtVcopy(&verts[k * 3], &tile.verts[poly.verts[k] * 3]);
  if (!dtPointInPolygon(Ptr(to), verts, poly.vertCount)) return false;
  *height = flatHeight_[index];
  return true;
}

void Crowd::Move(NavWalk& w, Vec3 to, float dt) {
  const Vec3 from = w.position;
  Vec3 result = to;
  float h = 0;
  if (StaysInside(w.polyRef, to, &h)) {
    result.y = h - mesh_->heightBias;
  } else {
    dtPolyRef visited[16];
    int count = 0;
    result = from;
    if (dtStatusFailed(mesh_->query->moveAlongSurface(w.polyRef, Ptr(from), Ptr(to), &mesh_->filter,
                                                      Ptr(result), visited, &count, 16)))
      return;
    if (count > 0) w.polyRef = visited[count - 1];
    // Right on a polygon's edge the height lookup can miss; the last height is then kept.
    result.y = dtStatusSucceed(mesh_->query->getPolyHeight(w.polyRef, Ptr(result), &h))
                   ? h - mesh_->heightBias
                   : from.y;
  }
  w.velocity = (result - from) / dt;
  w.position = result;
  Turn(w, result, dt);
  w.written = w.transform->position();
  w.writtenStamp = w.transform->changeStamp();
}

// Turns about the vertical toward the direction of motion, and not at all once facing it.
void Crowd::Turn(NavWalk& w, Vec3 position, float dt) {
  Transform& t = *w.transform;
  const Vec2 flat{w.velocity.x, w.velocity.z};
  const float length2 = glm::length2(flat);
  if (!w.updateRotation || length2 <= 0.01f) {
    t.SetPosition(position);
    return;
  }
  const Vec2 want = flat / std::sqrt(length2);
  const Vec2 f = w.facing;
  const float cos = glm::dot(f, want);
  if (cos > kFacingSlack) {
    t.SetPosition(position);
    return;
  }
  // Yaw from the facing to the wanted direction; a yaw of y faces (sin y, cos y).
  const float angle = std::atan2(want.x * f.y - want.y * f.x, cos);
  const float step = glm::radians(w.angularSpeed) * dt;
  if (std::abs(angle) <= step) {
    w.facing = want;
  } else {
    const float s = std::sin(std::copysign(step, angle)), c = std::cos(step);
    w.facing = glm::normalize(Vec2(f.x * c + f.y * s, f.y * c - f.x * s));
  }
  t.SetPositionAndRotation(position, YawRotation(w.facing));
}

// An agent whose Transform was moved by other code walks on from where it was put, and one
// turned by other code turns on from there; the change stamp spares reading the others.
void Crowd::NoticeOutsideMove(NavAgent& a, NavWalk& w) {
  const Transform& t = *w.transform;
  if (w.polyRef && t.changeStamp() == w.writtenStamp) return;
  const Vec3 p = t.position();
  if (!w.polyRef || glm::length2(p - w.written) > 1e-6f) Place(a, w, p);
  const Vec3 forward = t.forward();
  const Vec2 flat{forward.x, forward.z};
  if (glm::length2(flat) > 1e-8f) w.facing = glm::normalize(flat);
  w.writtenStamp = t.changeStamp();
}

// All an agent's own work of a step that comes before steering among its neighbours; what
// the steering pass needs of the agent is copied to its walk.
void Crowd::Prepare(size_t i, float dt) {
  NavAgent& a = *agents_[i];
  NavWalk& w = walks_[i];
  NoticeOutsideMove(a, w);
  Settings(w) = Settings(a);
  arrival_[i] = {a.target_.get(), w.arrived, false};
  w.desired = Desired(a, w, i, dt);
  arrival_[i].now = w.arrived;
  Enter(i);
  if (w.polyRef && w.isStopped) w.velocity = Vec3(0);
}

// Counts the agent among the walkers to its destination and puts it where its neighbours'
// steering finds it, as its last move left it.
void Crowd::Enter(size_t i) {
  const NavWalk& w = walks_[i];
  if (NavTarget* t = arrival_[i].target) {
    if (t->walkersStep != frame_) t->walkers = 0;
    t->walkersStep = frame_;
    t->walkers += !w.isStopped;
  }
  if (!w.polyRef) return;
  maxRadius_ = std::max(maxRadius_, w.radius);
  placed_.push_back({w.position.x, w.position.z, w.radius, w.velocity.x, w.velocity.z,
                     static_cast<uint32_t>(i), w.isStopped});
}

// Whether the agent moves this step unless its request changed.
bool Crowd::MovesThisStep(const NavWalk& w, bool hasEye) const {
  return !hasEye || w.nearCamera || w.due || OnTurn(w, kFarMoveInterval);
}

void Crowd::Update(float dt, const Vec3* eye, float fullRateDistance) {
  if (!mesh_ || dt <= 0 || agents_.empty()) return;
  ++frame_;
  const size_t n = agents_.size();
  arrival_.resize(n);
  placed_.clear();
  movers_.clear();
  maxRadius_ = 0;
  for (size_t i = 0; i < n; ++i) {
    PrefetchForPrepare(i, eye != nullptr);
    NavWalk& w = walks_[i];
    const float covered = w.owed + dt;
    if (!MovesThisStep(w, eye != nullptr) && Settings(*agents_[i]) == Settings(w)) {
      w.owed = covered;
      Enter(i);
      continue;
    }
    w.owed = 0;
    w.due = false;
    movers_.push_back({i, covered});
    Prepare(i, covered);
  }
  grid_.Build(placed_);
  const float nearSq = fullRateDistance * fullRateDistance;
  for (size_t k = 0; k < movers_.size(); ++k) {
    if (k + kPrefetchStage < movers_.size())
      PrefetchSpan(walks_[movers_[k + kPrefetchStage].index].transform, Transform::kHotBytes);
    const auto [i, covered] = movers_[k];
    NavWalk& w = walks_[i];
    if (!w.polyRef || w.isStopped) continue;
    // Far agents walk on between their turns to steer as they last steered; nearness is
    // measured on the turn and kept until the next.
    const bool onTurn = !eye || OnTurn(w, kFarSteerInterval);
    if (eye && onTurn) w.nearCamera = FlatDistance2(w.position, *eye) <= nearSq;
    const Steering s = onTurn || w.nearCamera ? SteerOnTurn(i, w.desired)
                                              : Steering{SteerAsLastTurn(i, w.desired), Vec3(0)};
    const Vec3 to = w.position + s.velocity * covered + s.push;
    if (to == w.position) {
      w.velocity = Vec3(0);
      continue;
    }
    Move(w, to, covered);
  }
}

}  // namespace sf
