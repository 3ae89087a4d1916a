#include "engine/nav/crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

// What a pass reads of an agent, in the stages of PrefetchAhead: 1 the agent, 0 its
// Transform and destination.
void Crowd::Prefetch(const NavAgent* a, int stage) {
  if (stage == 1) {
    PrefetchLines(a, sizeof(NavAgent));
    return;
  }
  PrefetchLines(&a->transform(), Transform::kHotBytes);
  if (const NavTarget* t = a->target_.get()) __builtin_prefetch(t);
}

Crowd::~Crowd() {
  for (NavAgent* a : agents_) a->navigation_ = nullptr;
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
  a.writtenStamp_ = a.transform().changeStamp();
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

void Crowd::Move(NavAgent& a, Vec3 to, float dt) {
  const Vec3 from = a.navPosition_;
  Vec3 result = to;
  float h = 0;
  if (StaysInside(a.polyRef_, to, &h)) {
    result.y = h - mesh_->heightBias;
  } else {
    dtPolyRef visited[16];
    int count = 0;
    result = from;
    if (dtStatusFailed(mesh_->query->moveAlongSurface(
            a.polyRef_, Ptr(from), Ptr(to), &mesh_->filter, Ptr(result), visited, &count, 16)))
      return;
    if (count > 0) a.polyRef_ = visited[count - 1];
    // Right on a polygon's edge the height lookup can miss; the last height is then kept.
    result.y = dtStatusSucceed(mesh_->query->getPolyHeight(a.polyRef_, Ptr(result), &h))
                   ? h - mesh_->heightBias
                   : from.y;
  }
  a.velocity_ = (result - from) / dt;
  a.navPosition_ = result;
  Turn(a, result, dt);
  Transform& t = a.transform();
  a.written_ = t.position();
  a.writtenStamp_ = t.changeStamp();
}

// Turns about the vertical toward the direction of motion, and not at all once facing it.
void Crowd::Turn(NavAgent& a, Vec3 position, float dt) {
  Transform& t = a.transform();
  const Vec2 flat{a.velocity_.x, a.velocity_.z};
  const float length2 = glm::length2(flat);
  if (!a.updateRotation || length2 <= 0.01f) {
    t.SetPosition(position);
    return;
  }
  const Vec2 want = flat / std::sqrt(length2);
  const Vec2 f = a.facing_;
  const float cos = glm::dot(f, want);
  if (cos > kFacingSlack) {
    t.SetPosition(position);
    return;
  }
  // Yaw from the facing to the wanted direction; a yaw of y faces (sin y, cos y).
  const float angle = std::atan2(want.x * f.y - want.y * f.x, cos);
  const float step = glm::radians(a.angularSpeed) * dt;
  if (std::abs(angle) <= step) {
    a.facing_ = want;
  } else {
    const float s = std::sin(std::copysign(step, angle)), c = std::cos(step);
    a.facing_ = glm::normalize(Vec2(f.x * c + f.y * s, f.y * c - f.x * s));
  }
  t.SetPositionAndRotation(position, YawRotation(a.facing_));
}

// An agent whose Transform was moved by other code walks on from where it was put, and one
// turned by other code turns on from there; the change stamp spares reading the others.
void Crowd::NoticeOutsideMove(NavAgent& a) {
  const Transform& t = a.transform();
  if (a.polyRef_ && t.changeStamp() == a.writtenStamp_) return;
  const Vec3 p = t.position();
  if (!a.polyRef_ || glm::length2(p - a.written_) > 1e-6f) Place(a, p);
  const Vec3 forward = t.forward();
  const Vec2 flat{forward.x, forward.z};
  if (glm::length2(flat) > 1e-8f) a.facing_ = glm::normalize(flat);
  a.writtenStamp_ = t.changeStamp();
}

// All an agent's own work of a step that comes before steering among its neighbours.
void Crowd::Prepare(size_t i, float dt) {
  NavAgent& a = *agents_[i];
  NoticeOutsideMove(a);
  arrival_[i] = {a.target_.get(), a.arrived_, false};
  if (a.target_) {
    NavTarget& t = *a.target_;
    if (t.walkersStep != frame_) t.walkers = 0;
    t.walkersStep = frame_;
    t.walkers += !a.isStopped;
  }
  desired_[i] = Desired(a, dt);
  arrival_[i].now = a.arrived_;
  if (!a.polyRef_) return;
  maxRadius_ = std::max(maxRadius_, a.radius);
  placed_.push_back({a.navPosition_.x, a.navPosition_.z, a.radius, a.velocity_.x, a.velocity_.z,
                     static_cast<uint32_t>(i), a.isStopped});
  if (a.isStopped) a.velocity_ = Vec3(0);
}

void Crowd::Update(float dt, const Vec3* eye, float fullRateDistance) {
  if (!mesh_ || dt <= 0 || agents_.empty()) return;
  ++frame_;
  const size_t n = agents_.size();
  arrival_.resize(n);
  desired_.resize(n);
  placed_.clear();
  maxRadius_ = 0;
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(std::span(agents_), i, 2, Prefetch);
    Prepare(i, dt);
  }
  grid_.Build(placed_);
  const float nearSq = fullRateDistance * fullRateDistance;
  const uint64_t turn = frame_ % kFarSteerInterval;
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(std::span(agents_), i, 2, Prefetch);
    NavAgent& a = *agents_[i];
    if (!a.polyRef_ || a.isStopped) continue;
    // Far agents walk on between their turns as they last steered; nearness is measured on
    // the turn and kept until the next.
    const bool onTurn = !eye || i % kFarSteerInterval == turn;
    if (eye && onTurn) a.nearCamera_ = FlatDistance2(a.navPosition_, *eye) <= nearSq;
    const Steering s = onTurn || a.nearCamera_ ? SteerOnTurn(i, desired_[i])
                                               : Steering{SteerAsLastTurn(i, desired_[i]), Vec3(0)};
    const Vec3 to = a.navPosition_ + s.velocity * dt + s.push;
    if (to == a.navPosition_) {
      a.velocity_ = Vec3(0);
      continue;
    }
    Move(a, to, dt);
  }
}

}  // namespace sf
