#pragma once
#include "engine/scene/component.h"

namespace sf {

class PlayerController;

// The level's enemy groups.
class EnemyHandler : public Component {
 public:
  PlayerController* playerController = nullptr;
  void Members(MemberTable& t) override;
};

}  // namespace sf
