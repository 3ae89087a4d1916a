// Steering among neighbours found in the crowd's grid: veering off and pushing apart.
#include <algorithm>
#include <cmath>

#include "engine/nav/crowd.h"
#include "engine/nav/crowd_util.h"
#include "engine/nav/nav_agent.h"

namespace sf {

void Crowd::BuildGrid() {
  placed_.clear();
  maxRadius_ = 0;
  for (size_t i = 0; i < agents_.size(); ++i) {
    const NavAgent& a = *agents_[i];
    if (!a.polyRef_) continue;
    maxRadius_ = std::max(maxRadius_, a.radius);
    placed_.push_back({a.navPosition_.x, a.navPosition_.z, a.radius, a.velocity_.x, a.velocity_.z,
                       static_cast<uint32_t>(i), a.isStopped});
  }
  grid_.Build(placed_);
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
  const Vec3 p = a.navPosition_;
  // Most neighbours are behind or beside the way: they are turned down before any root.
  grid_.ForEachNear(p.x, p.z, a.radius + maxRadius_ + lookahead,
                    [&](const Near& b, float dx, float dz, float dist2) {
                      const float along = dx * dir.x + dz * dir.z;
                      if (b.index == i || along <= 0 || dist2 < 1e-8f) return;
                      if (gathering) {
                        const float touch = a.radius + b.radius + 0.05f;
                        const NavAgent& other = *agents_[b.index];
                        if (dist2 < touch * touch && (other.arrived_ || wasArrived_[b.index]) &&
                            other.target_ == a.target_)
                          a.arrived_ = true;
                      }
                      const float reach = lookahead + a.radius + b.radius;
                      const float lateral = dx * right.x + dz * right.z;
                      const float width = a.radius + b.radius + 0.1f;
                      if (along > reach || std::abs(lateral) >= width) return;
                      const float closing = v.x * dx + v.z * dz - (b.vx * dx + b.vz * dz);
                      if (closing < 0.1f * std::sqrt(dist2)) return;  // not closing in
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
  const Vec3 p = a.navPosition_;
  grid_.ForEachNear(
      p.x, p.z, a.radius + maxRadius_, [&](const Near& b, float dx, float dz, float dist2) {
        const float touch = a.radius + b.radius;
        if (b.index == i || dist2 >= touch * touch) return;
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
      });
  const float len = glm::length(push);
  const float cap = a.radius * 0.5f;
  return len > cap ? push * (cap / len) : push;
}

}  // namespace sf
