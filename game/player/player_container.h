#pragma once
#include "engine/inject/member_table.h"
#include "engine/scene/component.h"

namespace sf {

class PlayerController;

// Gives scene data a reference to the player.
class PlayerContainer : public Component {
 public:
  PlayerController* playerController = nullptr;
  void Members(MemberTable& t) override {
    t.Inject("playerController", &PlayerContainer::playerController);
  }
};

}  // namespace sf
