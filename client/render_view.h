#pragma once
#include "engine/core/math.h"

namespace sf {

// Where the scene is seen from: a perspective camera in the world's left-handed frame.
struct RenderView {
  Vec3 position{0, 14, -10};
  Quat rotation = Euler(55, 0, 0);
  float fieldOfView = 50;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 400;

  Vec3 forward() const { return rotation * kForward; }
  Vec3 up() const { return rotation * kUp; }
  Vec3 right() const { return rotation * kRight; }
  Mat4 View() const { return glm::lookAtLH(position, position + forward(), up()); }
  Mat4 Projection(float aspect) const;
};

// A view from `from` looking at `target`.
RenderView LookAtView(Vec3 from, Vec3 target, float fieldOfView = 50);

}  // namespace sf
