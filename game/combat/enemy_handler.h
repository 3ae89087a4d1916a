#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class BaseEntity;
class EnemyGroup;

// The level's enemy groups: declares the victory when the last of them is cleared, and keeps
// the enemy arrow on the nearest group still standing.
class EnemyHandler : public Component {
 public:
  static constexpr double POINTER_INTERVAL = 0.2;  // seconds between aims of the enemy arrow

  BaseEntity* playerController = nullptr;  // the player's vehicle

  // Every group in the order it registered; cleared groups stay.
  const std::vector<EnemyGroup*>& Groups() const { return groups; }
  // Registered groups not yet cleared.
  int BotsCount() const { return botsCount; }
  void AddGroup(EnemyGroup* enemyGroup);
  // A destroyed group leaves the list; it is not counted as cleared.
  void ForgetGroup(EnemyGroup& enemyGroup);
  // The node of the shown group with living members nearest the player; null when none.
  Transform* NearestEnemyPos() const;
  // The node of the group with living members nearest `reference`, shown or not; the
  // earlier group on a tie; null when none.
  Transform* NearestLivingGroup(Vec3 reference, bool shownOnly = false) const;

  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void RemoveBot(EnemyGroup& group);
  Routine CheckEnemyGroupToPlayer();

  std::vector<EnemyGroup*> groups;
  std::vector<SubscriptionId> clearSubscriptions;  // parallel to groups; 0 once cleared
  int botsCount = 0;
};

}  // namespace sf
