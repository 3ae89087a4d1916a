#include "game/combat/enemy_handler.h"

#include "engine/inject/member_table.h"
#include "game/combat/base_entity.h"
#include "game/combat/enemy_group.h"

namespace sf {

void EnemyHandler::Members(MemberTable& t) {
  t.Inject("playerController", &EnemyHandler::playerController);
}

void EnemyHandler::AddGroup(EnemyGroup* enemyGroup) {
  if (enemyGroup) groups.push_back(enemyGroup);
}

}  // namespace sf
