#pragma once
#include <vector>

#include "engine/scene/component.h"

namespace sf {

class BaseEntity;
class EnemyGroup;

// The level's enemy groups.
class EnemyHandler : public Component {
 public:
  BaseEntity* playerController = nullptr;  // the player's vehicle

  // Every group in the order it registered; cleared groups stay.
  const std::vector<EnemyGroup*>& Groups() const { return groups; }
  void AddGroup(EnemyGroup* enemyGroup);
  void Members(MemberTable& t) override;

 private:
  std::vector<EnemyGroup*> groups;
};

}  // namespace sf
