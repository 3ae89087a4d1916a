#pragma once
#include "engine/scene/component.h"

namespace sf {

// A contact weapon: enemy soldiers and towers that touch its volume are smashed at once.
class BatteringRam : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sf
