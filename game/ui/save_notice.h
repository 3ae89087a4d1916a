#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class GameObject;

// Shows its panel while the data folder cannot take the player's progress; the log says why.
class SaveNotice : public Component {
 public:
  static constexpr const char* TEXT = "Progress cannot be saved";

  WeakRef<GameObject> panel;

  void Update() override;
};

}  // namespace sf
