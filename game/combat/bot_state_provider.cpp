/*
 * Keeps two lists of units, those waiting and those attacking, and steers the attackers. The
 * attack event moves the living from the first list to the second, and a unit's death event takes
 * it out again. Two routines begun in Start repeat every CHECK_INTERVAL: one looks for victory,
 * the other renews the army's destination. Both go through CheckEnemyGroup, so asking for a target
 * can also end the battle.
 */
#include "game/combat/bot_state_provider.h"

#include "engine/inject/member_table.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/base_entity.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/combat/support_dispay.h"
#include "game/level/game_state_handler.h"

namespace sf {

void BotStateProvider::Members(MemberTable& t) {
  t.Inject("player", &BotStateProvider::player);
  t.Inject("enemyHandler", &BotStateProvider::enemyHandler);
}

void BotStateProvider::OnEnable() {
  // With no GameStateHandler at this moment nothing is subscribed, and Attack stays unheard until
  // the next enable.
  if (GameStateHandler* handler = GameStateHandler::Instance())
    attackSubscription_ = handler->OnAttackStarted.Subscribe(*this, [this] { Attack(); });
}

void BotStateProvider::OnDisable() {
  if (GameStateHandler* handler = GameStateHandler::Instance())
    handler->OnAttackStarted.Unsubscribe(attackSubscription_);
  attackSubscription_ = 0;
}

void BotStateProvider::Start() {
  StartRoutine(EnemyCountCheck());
  StartRoutine(CheckTarget());
  supportDispay = SupportDispay::Instance();
}

void BotStateProvider::AddBotToList(BaseBotAI* bot) {
  if (bot) botsOnBase.emplace_back(bot);
}

void BotStateProvider::Attack() {
  for (const auto& ref : botsOnBase) {
    BaseBotAI* bot = ref.Get();
    // Units on the base are not watched for death: one that died there stays behind, or the
    // army could never be counted out.
    if (!bot || !bot->IsAlive()) continue;
    // Both lists grow together, since RemoveBotFromList uses one index for the two. Survivors of
    // an earlier attack keep their places in front: 2 of them plus 5 waiting units, 1 of those
    // dead, make 6.
    botsInAttack.emplace_back(bot);
    deathSubscriptions.push_back(
        bot->OnBotDied.Subscribe(*this, [this](BaseBotAI& dead) { RemoveBotFromList(dead); }));
  }
  // Cleared before the event, so listeners that read BotsOnBase find it empty.
  botsOnBase.clear();
  OnUnitPositionCleared.Raise();
  FindTargetForGroup();
  ShowCount();
}

void BotStateProvider::FindTargetForGroup() {
  if (!CheckEnemyGroup()) return;
  // Measured from the leading unit, so one answer serves the whole army.
  const Transform* group = GetClosestEnemyGroup();
  if (!group) return;
  const Vec3 destination = group->position();
  for (size_t i = 0; i < botsInAttack.size(); ++i) {
    if (BaseBotAI* bot = botsInAttack[i].Get()) {
      bot->ChangeDestinationTarget(destination);
      bot->ChangeState(CharacterStates::Move);
    }
  }
}

Transform* BotStateProvider::GetClosestEnemyGroup() {
  for (const auto& ref : botsInAttack)
    if (BaseBotAI* leader = ref.Get()) return GetClosestEnemyGroup(leader->transform());
  return nullptr;
}

Transform* BotStateProvider::GetClosestEnemyGroup(const Transform& from) {
  return enemyHandler ? enemyHandler->NearestLivingGroup(from.position()) : nullptr;
}

bool BotStateProvider::CheckEnemyGroup() {
  // The flag drops first and rises again at the first living group. A null handler or an empty
  // group list counts as no enemy left.
  areAliveEnemy = false;
  if (enemyHandler)
    for (EnemyGroup* group : enemyHandler->Groups())
      if (group && group->EnemyCount() > 0) return areAliveEnemy = true;
  if (GameStateHandler* handler = GameStateHandler::Instance())
    handler->ChangeState(GameState::Win);
  for (size_t i = 0; i < botsInAttack.size(); ++i)
    if (BaseBotAI* bot = botsInAttack[i].Get()) bot->ChangeState(CharacterStates::Idle);
  return false;
}

void BotStateProvider::RemoveBotFromList(BaseBotAI& bot) {
  for (size_t i = 0; i < botsInAttack.size(); ++i) {
    if (botsInAttack[i].Get() != &bot) continue;
    bot.OnBotDied.Unsubscribe(deathSubscriptions[i]);
    // Erasing at one index keeps the lists parallel and in order, so when the leader dies the next
    // in line leads. The index is stale afterwards, hence the return below.
    botsInAttack.erase(botsInAttack.begin() + static_cast<ptrdiff_t>(i));
    deathSubscriptions.erase(deathSubscriptions.begin() + static_cast<ptrdiff_t>(i));
    ShowCount();
    if (botsInAttack.empty()) OnAllSupportsDead.Raise();
    return;
  }
}

void BotStateProvider::ShowCount() {
  if (supportDispay) supportDispay->SetText(static_cast<int>(botsInAttack.size()));
}

Routine BotStateProvider::EnemyCountCheck() {
  for (;;) {
    co_await Seconds(CHECK_INTERVAL);
    // Runs with no attackers too, so a win does not depend on CheckTarget.
    if (!CheckEnemyGroup()) {
      if (GameStateHandler* handler = GameStateHandler::Instance())
        handler->ChangeState(GameState::Win);
      co_await NextFrame();
    }
  }
}

Routine BotStateProvider::CheckTarget() {
  for (;;) {
    co_await Seconds(CHECK_INTERVAL);
    if (!botsInAttack.empty()) FindTargetForGroup();
  }
}

}  // namespace sf
