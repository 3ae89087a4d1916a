/*
 * Builds a camera's projection and aims a camera at a point.
 */
#include "client/render_view.h"

#include <algorithm>

namespace sf {

Mat4 RenderView::Projection(float aspect) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  // The minimums prevent division by zero when aspect is 0 or both planes coincide.
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-3f), nearClip,
                               std::max(farClip, nearClip + 0.01f));
}

RenderView LookAtView(Vec3 from, Vec3 target, float fieldOfView) {
  RenderView v;
  v.position = from;
  v.rotation = LookRotation(target - from);
  v.fieldOfView = fieldOfView;
  return v;
}

}  // namespace sf
