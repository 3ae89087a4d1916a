#include "engine/nav/crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/crowd_util.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "NavAgent keeps polygon refs in 32 bits");

constexpr Vec3 kPlaceExtents{2, 3, 2};
constexpr float kGridCell = 2.0f;  // neighbour grid cell, unless the level is huge

}  // namespace

Crowd::~Crowd() {
  for (NavAgent* a : agents_) a->navigation_ = nullptr;
}

void Crowd::SetMesh(const NavMesh* mesh) {
  mesh_ = mesh ? &mesh->detour() : nullptr;
  targets_.clear();
  if (mesh_) {
    const dtMeshHeader& h = *mesh_->tile->header;
    grid_.SetArea(Vec2(h.bmin[0], h.bmin[2]), Vec2(h.bmax[0], h.bmax[2]), kGridCell);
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
