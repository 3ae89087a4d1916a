#pragma once
#include <cstdint>

#include "engine/scene/component.h"

namespace sf {

class LevelsManager;

// The first level's guide. Holds whether the tutorial is finished for good.
class TutorialManager : public Component {
 public:
  static constexpr const char* TUTORIAL_KEY = "Tutorial";

  LevelsManager* levelsManager = nullptr;

  static bool IsFinished();
  // Marks the tutorial finished unless it already is.
  void TryFinishTutorial();

  void Members(MemberTable& t) override;
};

}  // namespace sf
