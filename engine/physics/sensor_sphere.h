#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

// A sensing sphere for detection at battle scale. Its object's components hear
// OnTriggerEnter and OnTriggerExit (no stay) for the solid colliders that come into it, as
// from a trigger sphere, but it runs on the physics world's proximity index instead of
// Bullet pairs, so thousands of overlapping sensors stay cheap. It meets solid colliders on
// the layers that its object's layer collides with, except those on its own object and the
// objects above it (the unit's own body). A contact ends without an exit when either side
// leaves the world (deactivated, disabled or destroyed), as trigger contacts do; coming back
// enters again.
class SensorSphere : public Component {
 public:
  ~SensorSphere() override;

  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Offset of the centre in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Sensors;
  void Reshaped();
  float radius_ = 0.5f;
  Vec3 center_{0};
  uint64_t serial_ = 0;  // its registration; 0 while out of the world
};

}  // namespace sf
