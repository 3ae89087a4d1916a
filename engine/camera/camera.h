#pragma once
#include "engine/camera/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace sf {

// The part of the screen a camera draws to, as fractions of the screen from its lower left.
struct Viewport {
  float x = 0, y = 0, width = 1, height = 1;
};

// A perspective camera looking along its object's +z. Screen points are pixels from the
// lower-left corner of the screen (Cameras::screenSize).
class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  const Viewport& viewport() const { return viewport_; }
  // Bad values are refused with a log line and the old value kept.
  void SetFieldOfView(float degrees);
  void SetClipPlanes(float nearClip, float farClip);
  void SetViewport(Viewport viewport);

  float aspect() const;
  // x, y in pixels; z is the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(Vec2 screen) const;
  // For the renderer: world to camera space, and a left-handed projection to clip space
  // with depth in [-1, 1].
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 screen() const;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  Viewport viewport_;
};

}  // namespace sf
