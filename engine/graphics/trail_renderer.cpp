/*
 * Ages a trail from its front and extends it at its back as the object moves, while registered
 * with Graphics.
 */
#include "engine/graphics/trail_renderer.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"

namespace sf {

float TrailRenderer::AgeOf(const Point& p, double now) const {
  // A lifetime of zero or less counts as fully aged, which also avoids the division.
  return time > 0 ? Clamp01(static_cast<float>((now - p.time) / time)) : 1.0f;
}

void TrailRenderer::Step(double now) {
  while (!points_.empty() && now - points_.front().time >= time) points_.pop_front();
  // Expiry comes before this test, so a trail that stopped emitting still fades out.
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::OnEnable() { world().Get<Graphics>().trails().Add(*this); }
void TrailRenderer::OnDisable() { world().Get<Graphics>().trails().Remove(*this); }

}  // namespace sf
