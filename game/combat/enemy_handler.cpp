/*
 * Keeps the list of enemy groups, counts down those cleared and finds the nearest living one.
 * Groups add themselves through AddGroup, and their AllEnemyDead event leads to RemoveBot, which
 * lowers the count and at zero asks for the Win state. One distance search serves two needs: any
 * living group round a given point, or just the shown ones round the player for the arrow.
 */
#include "game/combat/enemy_handler.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "game/combat/base_entity.h"
#include "game/combat/enemy_group.h"
#include "game/core/i_way_pointer.h"
#include "game/level/game_state_handler.h"

namespace sf {

void EnemyHandler::Members(MemberTable& t) {
  t.Inject("playerController", &EnemyHandler::playerController);
}

void EnemyHandler::Start() { StartRoutine(CheckEnemyGroupToPlayer()); }

void EnemyHandler::AddGroup(EnemyGroup* enemyGroup) {
  if (!enemyGroup) return;
  groups.push_back(enemyGroup);
  clearSubscriptions.push_back(
      enemyGroup->AllEnemyDead.Subscribe(*this, [this](EnemyGroup& group) { RemoveBot(group); }));
  ++botsCount;
}

void EnemyHandler::ForgetGroup(EnemyGroup& enemyGroup) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i] != &enemyGroup) continue;
    groups.erase(groups.begin() + static_cast<ptrdiff_t>(i));
    // Erased at the same index, so every remaining group still lines up with its subscription.
    clearSubscriptions.erase(clearSubscriptions.begin() + static_cast<ptrdiff_t>(i));
    return;
  }
}

void EnemyHandler::RemoveBot(EnemyGroup& group) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i] != &group || clearSubscriptions[i] == 0) continue;
    group.AllEnemyDead.Unsubscribe(clearSubscriptions[i]);
    // Zero marks the group as cleared, so a second report cannot lower botsCount again: of 3
    // groups, clearing one leaves 2 however often it is announced.
    clearSubscriptions[i] = 0;
    if (--botsCount <= 0) {
      if (GameStateHandler* state = GameStateHandler::Instance())
        state->ChangeState(GameState::Win);
      Log::Info("All Enemy Dead !");
    }
    return;
  }
}

Transform* EnemyHandler::NearestEnemyPos() const {
  return playerController ? NearestLivingGroup(playerController->transform().position(), true)
                          : nullptr;
}

Transform* EnemyHandler::NearestLivingGroup(Vec3 reference, bool shownOnly) const {
  Transform* best = nullptr;
  float bestDistance = 0;
  for (EnemyGroup* group : groups) {
    if (shownOnly && !group->gameObject().activeInHierarchy()) continue;
    if (group->EnemyCount() <= 0) continue;
    const float d = glm::distance(group->transform().position(), reference);
    // The strict comparison keeps the first of equals: distances 12, 8, 8 pick the second group.
    if (!best || d < bestDistance) {
      best = &group->transform();
      bestDistance = d;
    }
  }
  return best;
}

Routine EnemyHandler::CheckEnemyGroupToPlayer() {
  for (;;) {
    co_await Seconds(POINTER_INTERVAL);
    // Asked each time: the arrow may come or go with the interface.
    IWayPointer* pointer = IWayPointer::EnemyInstance();
    if (!pointer) continue;
    Transform* nearest = NearestEnemyPos();
    // Null is passed on too, so the pointer hears when no shown group lives.
    pointer->SetTarget(nearest ? &nearest->gameObject() : nullptr);
  }
}

}  // namespace sf
