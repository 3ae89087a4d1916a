#pragma once
#include "engine/scene/component.h"

namespace sf {

// Where sounds are heard from: its object's position and facing. The first enabled one counts.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sf
