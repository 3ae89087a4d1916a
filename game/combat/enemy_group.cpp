/*
 * Gathers the units below a node, counts the living and reports when none is left. Awake collects
 * the members and subscribes to their deaths; Start then registers the group with the handler,
 * which listens for AllEnemyDead. Dead members stay in the list, so indices into the two parallel
 * vectors hold for the group's whole life.
 */
#include "game/combat/enemy_group.h"

#include "engine/inject/member_table.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/base_entity.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_handler.h"

namespace sf {

void EnemyGroup::Members(MemberTable& t) { t.Inject("enemyHandler", &EnemyGroup::enemyHandler); }

void EnemyGroup::Awake() {
  for (BaseBotAI* bot : GetComponentsInChildren<BaseBotAI>()) {
    enemies.emplace_back(bot);
    deathSubscriptions.push_back(
        bot->OnBotDied.Subscribe(*this, [this](BaseBotAI& dead) { RemoveBot(dead); }));
  }
}

void EnemyGroup::Start() {
  Register();
  StartRoutine(Optimization());
}

void EnemyGroup::Register() {
  if (enemyHandler) {
    registeredWith = enemyHandler;
    enemyHandler->AddGroup(this);
  }
  botStateProvider = BotStateProvider::Instance();
}

void EnemyGroup::OnDestroy() {
  if (EnemyHandler* handler = registeredWith.Get()) handler->ForgetGroup(*this);
}

int EnemyGroup::EnemyCount() const {
  int count = 0;
  for (const auto& ref : enemies)
    if (BaseBotAI* bot = ref.Get(); bot && bot->IsAlive()) ++count;
  return count;
}

void EnemyGroup::RemoveBot(BaseBotAI& bot) {
  // Several members can fall to one blast before the first of their deaths is announced:
  // the group is still cleared only once.
  if (!cleared && EnemyCount() <= 0) {
    cleared = true;
    AllEnemyDead.Raise(*this);
  }
  for (size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i] == &bot) bot.OnBotDied.Unsubscribe(deathSubscriptions[i]);
}

Routine EnemyGroup::Optimization() {
  for (;;) {
    BaseEntity* player = botStateProvider ? botStateProvider->Player() : nullptr;
    if (player) {
      // One answer serves the whole pass, which takes 11 frames with 10 living members, so a
      // player moving meanwhile does not split the group.
      const bool near =
          glm::distance(transform().position(), player->transform().position()) <= SHOW_DISTANCE;
      for (size_t i = 0; i < enemies.size(); ++i) {
        BaseBotAI* bot = enemies[i].Get();
        if (!bot || !bot->IsAlive()) continue;
        bot->SetMesh(near);
        co_await NextFrame();
      }
    }
    // Also suspends when there is no player or nobody alive; without it the loop would spin
    // forever inside one frame.
    co_await NextFrame();
  }
}

void TutorEnemyGroup::Start() {
  // Registered before hiding, so the handler already counts the group while it is hidden.
  Register();
  if (isTutor) gameObject().SetActive(false);
}

}  // namespace sf
