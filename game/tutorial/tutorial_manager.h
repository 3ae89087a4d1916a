#pragma once
#include <cstdint>

#include "engine/scene/component.h"
#include "game/core/i_tutorial_finisher.h"

namespace sf {

class LevelsManager;

// The first level's guide. Holds whether the tutorial is finished for good.
class TutorialManager : public Component, public ITutorialFinisher {
 public:
  static constexpr const char* TUTORIAL_KEY = "Tutorial";

  LevelsManager* levelsManager = nullptr;

  static bool IsFinished();
  // Marks the tutorial finished unless it already is.
  void TryFinishTutorial() override;

  void Members(MemberTable& t) override;
};

}  // namespace sf
