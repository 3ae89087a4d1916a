#pragma once
#include "engine/scene/component.h"

namespace sf {

class BaseEntity;

// The level's enemy groups.
class EnemyHandler : public Component {
 public:
  BaseEntity* playerController = nullptr;  // the player's vehicle
  void Members(MemberTable& t) override;
};

}  // namespace sf
