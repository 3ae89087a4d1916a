#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class BaseBotAI;
class BaseEntity;
class EnemyHandler;
class SupportDispay;

// The army ledger: units waiting on the base and the units of the current attack, steered
// every 1.5 s toward the enemy group nearest the leading unit.
class BotStateProvider : public Singleton<BotStateProvider> {
 public:
  static constexpr double CHECK_INTERVAL = 1.5;

  EnemyHandler* enemyHandler = nullptr;
  BaseEntity* player = nullptr;  // the player's vehicle
  Event<> OnUnitPositionCleared;
  Event<> OnAllSupportsDead;

  const std::vector<WeakRef<BaseBotAI>>& BotsOnBase() const { return botsOnBase; }
  const std::vector<WeakRef<BaseBotAI>>& Units() const { return botsInAttack; }
  BaseEntity* Player() const { return player; }
  bool AreAliveEnemy() const { return areAliveEnemy; }

  // A unit produced and sent to its base slot.
  void AddBotToList(BaseBotAI* bot);
  // An attacking unit has died; the last one re-arms the battle-start zone.
  void RemoveBotFromList(BaseBotAI& bot);
  // Whether any group has a living member; declares the victory when none has.
  bool CheckEnemyGroup();
  // The nearest group with living members, from the leading attacker; null when there is no
  // attacker or no such group.
  Transform* GetClosestEnemyGroup();
  Transform* GetClosestEnemyGroup(const Transform& from);
  void CheckAliveTargetGroup() { FindTargetForGroup(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void Attack();
  void FindTargetForGroup();
  Routine EnemyCountCheck();
  Routine CheckTarget();
  void ShowCount();

  std::vector<WeakRef<BaseBotAI>> botsOnBase;
  std::vector<WeakRef<BaseBotAI>> botsInAttack;    // living attackers, in the order they left
  std::vector<SubscriptionId> deathSubscriptions;  // parallel to botsInAttack
  SupportDispay* supportDispay = nullptr;
  bool areAliveEnemy = false;
  SubscriptionId attackSubscription_ = 0;
};

}  // namespace sf
