#include "game/combat/bot_state_provider.h"

#include <algorithm>

#include "engine/inject/member_table.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/base_entity.h"
#include "game/combat/enemy_handler.h"
#include "game/level/game_state_handler.h"

namespace sf {

void BotStateProvider::Members(MemberTable& t) {
  t.Inject("player", &BotStateProvider::player);
  t.Inject("enemyHandler", &BotStateProvider::enemyHandler);
}

void BotStateProvider::OnEnable() {
  if (GameStateHandler* handler = GameStateHandler::Instance())
    attackSubscription_ = handler->OnAttackStarted.Subscribe(*this, [this] { Attack(); });
}

void BotStateProvider::OnDisable() {
  if (GameStateHandler* handler = GameStateHandler::Instance())
    handler->OnAttackStarted.Unsubscribe(attackSubscription_);
  attackSubscription_ = 0;
}

void BotStateProvider::AddBotToList(BaseBotAI* bot) {
  if (bot) botsOnBase.emplace_back(bot);
}

void BotStateProvider::Attack() {
  for (const auto& bot : botsOnBase)
    if (bot) botsInAttack.push_back(bot);
  botsOnBase.clear();
  OnUnitPositionCleared.Raise();
}

void BotStateProvider::RemoveBotFromList(BaseBotAI* bot) {
  const auto before = botsInAttack.size();
  std::erase_if(botsInAttack, [&](const WeakRef<BaseBotAI>& b) { return !b || b.Get() == bot; });
  if (before > 0 && botsInAttack.empty()) OnAllSupportsDead.Raise();
}

}  // namespace sf
