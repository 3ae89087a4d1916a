#include "game/combat/enemy_group.h"

#include "game/combat/base_bot_ai.h"
#include "game/combat/enemy_handler.h"

namespace sf {

void EnemyGroup::Awake() {
  for (BaseBotAI* bot : GetComponentsInChildren<BaseBotAI>()) enemies.emplace_back(bot);
}

void EnemyGroup::Start() {
  if (auto* handler = world().FindObjectOfType<EnemyHandler>()) handler->AddGroup(this);
}

int EnemyGroup::EnemyCount() const {
  int count = 0;
  for (const auto& bot : enemies)
    if (bot && bot->IsAlive()) ++count;
  return count;
}

}  // namespace sf
