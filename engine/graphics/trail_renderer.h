#pragma once
#include <deque>

#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace sf {

// A fading ribbon behind a moving object. Points are laid down in game time as the object
// moves; each lives `time` seconds.
class TrailRenderer final : public Component {
 public:
  struct Point {
    Vec3 position;
    double time;  // game time it was laid down
  };

  float time = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f;  // at the object
  float endWidth = 0.0f;    // at the oldest point
  bool emitting = true;
  Gradient colorGradient;  // 0 at the object, 1 at the oldest point
  MaterialRef material;    // blend mode; unlit

  // Drops every point: the next one starts at the current position.
  void Clear() { points_.clear(); }
  // Oldest first; the object's current position is the live head after the last one.
  const std::deque<Point>& points() const { return points_; }
  // Fraction of its life a point has used, 0 at the head.
  float AgeOf(const Point& p, double now) const;
  void Step(double now);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  std::deque<Point> points_;
  int activeSlot_ = -1;
};

}  // namespace sf
