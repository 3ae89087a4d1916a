#include "game/combat/enemy_handler.h"

#include "engine/inject/member_table.h"
#include "game/combat/base_entity.h"

namespace sf {

void EnemyHandler::Members(MemberTable& t) {
  t.Inject("playerController", &EnemyHandler::playerController);
}

}  // namespace sf
