#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class BaseBotAI;
class EnemyHandler;
class BaseEntity;

// The army ledger: units waiting on the base and units away in the attack.
class BotStateProvider : public Singleton<BotStateProvider> {
 public:
  EnemyHandler* enemyHandler = nullptr;
  BaseEntity* player = nullptr;  // the player's vehicle
  Event<> OnUnitPositionCleared;
  Event<> OnAllSupportsDead;

  const std::vector<WeakRef<BaseBotAI>>& BotsOnBase() const { return botsOnBase; }
  const std::vector<WeakRef<BaseBotAI>>& BotsInAttack() const { return botsInAttack; }
  void AddBotToList(BaseBotAI* bot);
  // An attacking unit has died; the last one re-arms the battle-start zone.
  void RemoveBotFromList(BaseBotAI* bot);

  void OnEnable() override;
  void OnDisable() override;
  void Members(MemberTable& t) override;

 private:
  void Attack();

  std::vector<WeakRef<BaseBotAI>> botsOnBase;
  std::vector<WeakRef<BaseBotAI>> botsInAttack;
  SubscriptionId attackSubscription_ = 0;
};

}  // namespace sf
