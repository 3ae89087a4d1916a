/*
 * Writes the battle's units and enemy groups into a state dump as two JSON arrays. Both keys are
 * set even without a world, replacing what they held.
 */
#include "game/app/army_state.h"

#include "game/combat/base_bot_ai.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/combat/live.h"

namespace sf {
namespace {
const char* StateName(CharacterStates state) {
  switch (state) {
    case CharacterStates::Idle:
      return "Idle";
    case CharacterStates::Move:
      return "Move";
    case CharacterStates::Attack:
      return "Attack";
    case CharacterStates::AimOnTarget:
      return "AimOnTarget";
    case CharacterStates::Cooldown:
      return "Cooldown";
    case CharacterStates::Win:
      return "Win";
  }
  // Reached only by a value outside the listed states.
  return "?";
}

Json Position(const Transform& t) {
  const Vec3 p = t.position();
  return Json::array({p.x, p.y, p.z});
}
}  // namespace

void AddArmyState(Json& state, World* gameWorld) {
  Json units = Json::array();
  Json groups = Json::array();
  if (gameWorld) {
    for (BaseBotAI* bot : gameWorld->FindObjectsOfType<BaseBotAI>()) {
      const Live* live = bot->live();
      Json u = Json::object();
      // A unit without a Live component is listed as "Friend", with a null health to tell it apart
      // from one at 0.
      u["side"] = live && live->Side() == FractionSide::Enemy ? "Enemy" : "Friend";
      u["kind"] = bot->gameObject().name();
      u["state"] = StateName(bot->States());
      u["health"] = live ? Json(live->Health()) : Json(nullptr);
      u["position"] = Position(bot->transform());
      units.push_back(std::move(u));
    }
    // Without a handler the groups list stays empty while the units are still reported.
    if (EnemyHandler* handler = gameWorld->FindObjectOfType<EnemyHandler>())
      for (const EnemyGroup* group : handler->Groups()) {
        Json g = Json::object();
        g["name"] = group->gameObject().name();
        g["living"] = group->EnemyCount();
        // Groups that are inactive in the scene are listed too, with false here.
        g["shown"] = group->gameObject().activeInHierarchy();
        g["position"] = Position(group->transform());
        groups.push_back(std::move(g));
      }
  }
  state["units"] = units;
  state["groups"] = groups;
}

}  // namespace sf
