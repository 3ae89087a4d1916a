#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class BaseBotAI;

// A placed group of enemy units.
class EnemyGroup : public Component {
 public:
  // Members whose health is not spent, counted afresh.
  int EnemyCount() const;
  void Awake() override;
  void Start() override;

 protected:
  std::vector<WeakRef<BaseBotAI>> enemies;  // active members at creation, in hierarchy order
};

}  // namespace sf
