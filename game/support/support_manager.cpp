#include "game/support/support_manager.h"

#include "engine/inject/container.h"
#include "engine/inject/member_table.h"
#include "game/player/player_controller.h"

namespace sf {

void SupportManager::Members(MemberTable& t) {
  t.Inject("diContainer", &SupportManager::diContainer);
  t.Inject("player", &SupportManager::player);
}

}  // namespace sf
