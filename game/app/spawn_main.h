#pragma once
#include <string>

#include "engine/scene/component.h"

namespace sf {

class Container;

// Creates the tutorial set of managers and interface on the first run, else the ordinary set.
class SpawnMain : public Component {
 public:
  static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
  static const char* CURRENT_LEVEL_KEY1() { return CURRENT_LEVEL_KEY; }

  std::string manager, UI;                  // templates of the ordinary set
  std::string tutorialManager, tutorialUI;  // templates of the tutorial set
  Container* diContainer = nullptr;

  void Awake() override;
  void Members(MemberTable& t) override;
};

}  // namespace sf
