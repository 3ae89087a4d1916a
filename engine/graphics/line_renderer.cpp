/*
 * Guards access to a line's points and lists the line with Graphics while it is enabled.
 */
#include "engine/graphics/line_renderer.h"

#include "engine/core/log.h"
#include "engine/graphics/graphics.h"

namespace sf {

void LineRenderer::SetPosition(size_t index, Vec3 position) {
  if (index >= positions_.size()) {
    Log::Error("Line \"{}\": point {} set but it has {} points", name(), index, positions_.size());
    return;
  }
  positions_[index] = position;
}

Vec3 LineRenderer::GetPosition(size_t index) const {
  // A bad index reads as the origin without a log entry, unlike SetPosition.
  return index < positions_.size() ? positions_[index] : Vec3(0);
}

Vec3 LineRenderer::WorldPosition(size_t index) const {
  const Vec3 p = GetPosition(index);
  // In object space that fallback origin is transformed too, so it lands at the object's own
  // position.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::OnEnable() { world().Get<Graphics>().lines().Add(*this); }
void LineRenderer::OnDisable() { world().Get<Graphics>().lines().Remove(*this); }

}  // namespace sf
