/*
 * Maps world points to screen pixels and pixels back to rays, and builds the matrices for
 * rendering. Both mappings pass through coordinates that run from -1 to 1 across the viewport,
 * scaled by the tangent of half the vertical field of view and, for x, by the aspect. The setters
 * refuse values that would make these divisions meaningless. The screen size is read from the
 * world's Cameras on each call, so a resize takes effect at once.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/camera/cameras.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace sf {

void Camera::SetFieldOfView(float degrees) {
  // Negated so that NaN is refused too. Below 180 degrees the tangent of the half angle stays
  // finite and positive.
  if (!(degrees >= 1 && degrees <= 179)) {
    Log::Error("Camera {}: field of view {} refused (1 to 179 degrees)", name(), degrees);
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  if (!(nearClip > 0 && farClip > nearClip)) {
    Log::Error("Camera {}: clip planes {} .. {} refused (need 0 < near < far)", name(), nearClip,
               farClip);
    return;
  }
  near_ = nearClip;
  far_ = farClip;
}

void Camera::SetViewport(Viewport v) {
  if (!(v.width > 0 && v.height > 0)) {
    Log::Error("Camera {}: viewport of size {} x {} refused", name(), v.width, v.height);
    return;
  }
  viewport_ = v;
}

Vec2 Camera::screen() const { return world().Get<Cameras>().screenSize(); }

float Camera::aspect() const {
  const Vec2 s = screen();
  // On a 1080 x 1920 screen the full viewport gives 0.5625; a viewport of half the height gives
  // 1.125.
  return (viewport_.width * s.x) / (viewport_.height * s.y);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Transform& t = transform();
  const Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
  const float tanHalf = std::tan(glm::radians(fieldOfView_) / 2);
  // A point in the camera's own plane has no screen position; keep it finite.
  const float depth = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
  // At 60 degrees tanHalf is about 0.577, so a local point (0, 1, 2) gets y = 0.866, which is
  // pixel 1791 of 1920 in a full viewport. Behind the camera the negative depth mirrors x and y,
  // so callers need the sign of the returned z.
  const Vec2 ndc{local.x / (depth * tanHalf * aspect()), local.y / (depth * tanHalf)};
  const Vec2 s = screen();
  return {(viewport_.x + (ndc.x + 1) / 2 * viewport_.width) * s.x,
          (viewport_.y + (ndc.y + 1) / 2 * viewport_.height) * s.y, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Vec2 s = screen();
  const Vec2 ndc{((screenPoint.x / s.x - viewport_.x) / viewport_.width) * 2 - 1,
                 ((screenPoint.y / s.y - viewport_.y) / viewport_.height) * 2 - 1};
  const float tanHalf = std::tan(glm::radians(fieldOfView_) / 2);
  const Vec3 local{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1};
  const Transform& t = transform();
  // local has z = 1, so multiplying by near_ lands exactly on the near plane. This needs the
  // vector before it is normalized.
  return {t.position() + t.rotation() * (local * near_), glm::normalize(t.rotation() * local)};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, as in WorldToScreenPoint, so the object's scale does
  // not affect the view.
  return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

void Camera::OnEnable() { world().Get<Cameras>().Add(*this); }

void Camera::OnDisable() {
  if (auto* c = world().TryGet<Cameras>()) c->Remove(*this);
}

}  // namespace sf
