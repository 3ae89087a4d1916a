#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class BaseBotAI;
class BotStateProvider;
class EnemyHandler;

// A placed group of enemy units: its members are the units standing under it when it is
// created. It announces its last death once, and hides its members' bodies while the player
// is far away.
class EnemyGroup : public Component {
 public:
  static constexpr float SHOW_DISTANCE = 90;  // metres from the player within which bodies show

  EnemyHandler* enemyHandler = nullptr;
  Event<EnemyGroup&> AllEnemyDead;  // once, with the death of the last living member

  // Members whose health is not spent, counted afresh.
  int EnemyCount() const;
  int CheckAliveEnemy() const { return EnemyCount(); }
  const std::vector<WeakRef<BaseBotAI>>& Enemies() const { return enemies; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Members(MemberTable& t) override;

 protected:
  // Registers with the handler and finds the army ledger, which knows the player.
  void Register();

 private:
  void RemoveBot(BaseBotAI& bot);
  // Shows or hides one living member a frame, as the player is near or far.
  Routine Optimization();

  std::vector<WeakRef<BaseBotAI>> enemies;         // active members at creation, in hierarchy order
  std::vector<SubscriptionId> deathSubscriptions;  // parallel to enemies
  BotStateProvider* botStateProvider = nullptr;
  WeakRef<EnemyHandler> registeredWith;  // the handler may go first when the scene unloads
  bool cleared = false;
};

// A group of the first level that starts hidden until the tutorial shows it; it is never
// culled.
class TutorEnemyGroup : public EnemyGroup {
 public:
  bool isTutor = false;  // set in the template: hide the group when it starts

  void Start() override;
};

}  // namespace sf
