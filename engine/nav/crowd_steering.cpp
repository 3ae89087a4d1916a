// Steering among neighbours found in the crowd's grid: veering off and pushing apart, both
// from one walk over the neighbours.
#include <algorithm>
#include <cmath>

#include "engine/nav/crowd.h"
#include "engine/nav/crowd_util.h"

namespace sf {

// Veers off early from neighbours it is closing in on, each to its own right when head-on.
// Bumping into one that already arrived at the same destination counts as arriving, so a
// crowd gathers around its goal instead of pressing into it. Overlaps push apart: a stopped
// neighbour does not give way, a moving one gives half.
Crowd::Steering Crowd::Steer(size_t i, Vec3 v) {
  NavWalk& a = walks_[i];
  const NavTarget* target = arrival_[i].target;
  const Vec3 p = a.position;
  const bool avoiding = v != Vec3(0);
  const float s = avoiding ? glm::length(v) : 0;
  const Vec3 dir = avoiding ? v / s : Vec3(0);
  const Vec3 right{dir.z, 0, -dir.x};
  const float lookahead = avoiding ? std::clamp(a.speed * 0.5f, 0.5f, 2.0f) : 0;
  bool gathering = false;
  if (avoiding) {
    // The disc that every agent walking to this destination would fill, packed loosely.
    const float walkers = static_cast<float>(target->walkers);
    const float gather =
        std::sqrt(a.stoppingDistance * a.stoppingDistance + walkers * 1.5f * a.radius * a.radius) +
        a.radius;
    gathering = FlatDistance2(p, target->goal) < gather * gather;
  }
  Vec3 steer{0}, push{0};
  grid_.ForEachNear(
      p.x, p.z, a.radius + maxRadius_ + lookahead,
      [&](const Near& b, float dx, float dz, float dist2) {
        if (b.index == i) return;
        const float touch = a.radius + b.radius;
        if (dist2 < touch * touch) {
          const float dist = std::sqrt(dist2);
          const float share = b.stopped ? 1.0f : 0.5f;
          Vec3 away;
          if (dist > 1e-4f) {
            away = -Vec3(dx, 0, dz) / dist;
          } else {  // exactly on top of each other: split along a direction both agree on
            const size_t j = b.index;
            const float angle = 2.399963f * static_cast<float>(std::min(i, j));
            away = Vec3(std::cos(angle), 0, std::sin(angle)) * (i < j ? 1.0f : -1.0f);
          }
          push += away * ((touch - dist) * share);
        }
        // Most neighbours are behind or beside the way: they are turned down before any root.
        const float along = dx * dir.x + dz * dir.z;
        if (!avoiding || along <= 0 || dist2 < 1e-8f) return;
        if (gathering) {
          const float near = touch + 0.05f;
          const Arrival& other = arrival_[b.index];
          if (dist2 < near * near && (other.now || other.was) && other.target == target)
            a.arrived = arrival_[i].now = true;
        }
        const float reach = lookahead + a.radius + b.radius;
        const float lateral = dx * right.x + dz * right.z;
        const float width = touch + 0.1f;
        if (along > reach || std::abs(lateral) >= width) return;
        const float closing = v.x * dx + v.z * dz - (b.vx * dx + b.vz * dz);
        if (closing < 0.1f * std::sqrt(dist2)) return;  // not closing in
        const float w = (1 - along / reach) * (1 - std::abs(lateral) / width);
        steer += (lateral > 0 ? -right : right) * w;
      });
  const float len = glm::length(push);
  const float cap = a.radius * 0.5f;
  push = len > cap ? push * (cap / len) : push;
  if (a.arrived) return {Vec3(0), push};
  if (steer == Vec3(0)) return {v, push};
  return {glm::normalize(dir + steer * 2.0f) * s, push};
}

// Steers, and keeps how far it turned off the wanted direction for the steps until its next
// turn.
Crowd::Steering Crowd::SteerOnTurn(size_t i, Vec3 v) {
  NavWalk& a = walks_[i];
  const Steering s = Steer(i, v);
  a.gathered = v != Vec3(0) && a.arrived;
  a.veer = Vec2(1, 0);
  const Vec2 want{v.x, v.z}, got{s.velocity.x, s.velocity.z};
  const float lengths = std::sqrt(glm::length2(want) * glm::length2(got));
  if (lengths > 0) a.veer = Vec2(glm::dot(want, got), want.x * got.y - want.y * got.x) / lengths;
  return s;
}

// The wanted velocity turned as the last turn turned it; one that arrived among the gathered
// crowd stays arrived.
Vec3 Crowd::SteerAsLastTurn(size_t i, Vec3 v) {
  NavWalk& a = walks_[i];
  if (v == Vec3(0)) return v;
  if (a.gathered) {
    a.arrived = arrival_[i].now = true;
    return Vec3(0);
  }
  const Vec2 r = a.veer;
  return {r.x * v.x - r.y * v.z, 0, r.y * v.x + r.x * v.z};
}

}  // namespace sf
