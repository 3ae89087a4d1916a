/*
 * Turns the lines, trails and particles of a frame into triangle lists in world space that face
 * the camera. Build takes the eye and the camera axes from the view; lines and trails then pass
 * through a shared point buffer into AddStrip, while particles go straight to AddBillboard. The
 * material's blend mode picks the additive or the alpha list. Both lists are cleared at the start
 * of every Build, so they hold the latest frame only.
 */
#include "client/effect_geometry.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/scene/transform.h"

namespace sf {
namespace {
Color Tint(const Material* m) { return m ? m->color : Color(1); }
}  // namespace

void EffectGeometry::Build(Graphics& graphics, const RenderView& view, double now) {
  eye_ = view.position;
  right_ = view.right();
  up_ = view.up();
  alpha_.clear();
  additive_.clear();

  graphics.lines().ForEach([&](const LineRenderer& line) {
    const size_t n = line.positionCount();
    // Two points or more also keep count - 1 below from being zero.
    if (n < 2) return;
    strip_.clear();
    // A loop visits its first point again at the end: 4 points give 5 strip points, with t at 0,
    // 0.25, 0.5, 0.75 and 1.
    const size_t count = line.loop ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(count - 1);
      strip_.push_back({line.WorldPosition(i % n),
                        line.startWidth + (line.endWidth - line.startWidth) * t,
                        line.colorGradient.Evaluate(t) * Tint(line.material.get())});
    }
    AddStrip(strip_, line.material.get());
  });

  graphics.trails().ForEach([&](const TrailRenderer& trail) {
    strip_.clear();
    auto add = [&](Vec3 p, float age) {
      strip_.push_back({p, trail.startWidth + (trail.endWidth - trail.startWidth) * age,
                        trail.colorGradient.Evaluate(age) * Tint(trail.material.get())});
    };
    add(trail.transform().position(), 0);  // newest first: the head at the object
    const auto& points = trail.points();
    for (auto it = points.rbegin(); it != points.rend(); ++it)
      add(it->position, trail.AgeOf(*it, now));
    // The head alone makes no segment, so a trail without stored points draws nothing.
    if (strip_.size() >= 2) AddStrip(strip_, trail.material.get());
  });

  graphics.particleSystems().ForEach([&](const ParticleSystem& ps) {
    auto& out = Target(ps.material.get());
    for (const auto& p : ps.particles())
      AddBillboard(ps.WorldPosition(p), ps.SizeOf(p), ps.ColorOf(p), out);
  });
}

void EffectGeometry::AddStrip(const std::vector<StripPoint>& points, const Material* material) {
  auto& out = Target(material);
  // Half-width offset at point i, at right angles to the local direction and to the line to the
  // eye. Adjoining segments use the same offset at their common point, which leaves no gap at a
  // bend.
  auto side = [&](size_t i) {
    const Vec3 along =
        points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    Vec3 s = glm::cross(along, eye_ - points[i].position);
    // The cross product vanishes when the neighbours coincide or the strip points at the eye, and
    // normalising it would give NaN.
    s = glm::length2(s) > 1e-12f ? glm::normalize(s) : right_;
    return s * (points[i].width * 0.5f);
  };
  Vec3 sideA = side(0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 sideB = side(i + 1);
    const StripPoint& a = points[i];
    const StripPoint& b = points[i + 1];
    const EffectVertex a0{a.position - sideA, a.color, {0, 0, 0}},
        a1{a.position + sideA, a.color, {1, 0, 0}};
    const EffectVertex b0{b.position - sideB, b.color, {0, 1, 0}},
        b1{b.position + sideB, b.color, {1, 1, 0}};
    out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    sideA = sideB;
  }
}

void EffectGeometry::AddBillboard(Vec3 centre, float size, Color color,
                                  std::vector<EffectVertex>& out) {
  const Vec3 r = right_ * (size * 0.5f), u = up_ * (size * 0.5f);
  const EffectVertex v00{centre - r - u, color, {0, 0, 1}}, v10{centre + r - u, color, {1, 0, 1}};
  const EffectVertex v11{centre + r + u, color, {1, 1, 1}}, v01{centre - r + u, color, {0, 1, 1}};
  out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
}

}  // namespace sf
