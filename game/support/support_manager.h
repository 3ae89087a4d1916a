#pragma once
#include "engine/scene/component.h"

namespace sf {

class Container;
class PlayerController;

// Calls squads of support tanks next to the player.
class SupportManager : public Component {
 public:
  Container* diContainer = nullptr;
  PlayerController* player = nullptr;
  void Members(MemberTable& t) override;
};

}  // namespace sf
