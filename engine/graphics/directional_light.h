#pragma once
#include "engine/graphics/color.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace sf {

// The sun: light travels along its object's forward axis.
class DirectionalLight final : public Component {
 public:
  Color color{1.0f, 0.94f, 0.84f, 1};
  float intensity = 1.0f;
  bool shadows = true;  // on quality levels that draw shadows

  Vec3 direction() const { return transform().forward(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int activeSlot_ = -1;
};

}  // namespace sf
