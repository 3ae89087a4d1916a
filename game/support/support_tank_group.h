#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class LevelsManager;
class RewardSupportTank;

// The root of a squad: on creation it sends one of its tanks per level reached, up to all.
class SupportTankGroup : public Component {
 public:
  std::vector<WeakRef<RewardSupportTank>> tanks;  // inactive in the template
  LevelsManager* levelsManager = nullptr;

  void Members(MemberTable& t) override;
  void Awake() override;
};

}  // namespace sf
