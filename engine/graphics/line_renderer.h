#pragma once
#include <vector>

#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace sf {

// A camera-facing strip through a list of points (lasers, parachute lines, outlines).
class LineRenderer final : public Component {
 public:
  bool useWorldSpace = true;  // false: points are in the object's space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Gradient colorGradient;  // 0 at the first point, 1 at the last
  MaterialRef material;    // blend mode; unlit

  size_t positionCount() const { return positions_.size(); }
  void SetPositionCount(size_t count) { positions_.resize(count, Vec3(0)); }
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // An index past the end is logged and ignored.
  void SetPosition(size_t index, Vec3 position);
  Vec3 GetPosition(size_t index) const;
  Vec3 WorldPosition(size_t index) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  std::vector<Vec3> positions_;
  int activeSlot_ = -1;
};

}  // namespace sf
