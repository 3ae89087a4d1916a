#include "game/combat/unit_pause_handler.h"

#include "engine/inject/member_table.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "game/core/pause_manager.h"

namespace sf {

void UnitPauseHandler::Members(MemberTable& t) {
  t.Inject("pauseManager", &UnitPauseHandler::pauseManager);
}

void UnitPauseHandler::Awake() { agent = GetComponent<NavAgent>(); }

void UnitPauseHandler::Start() {
  // A unit that a pool builds after the scene was wired is not injected.
  if (!pauseManager) pauseManager = PauseManager::Instance();
  if (pauseManager) pauseManager->Register(this);
}

void UnitPauseHandler::SetPause(bool paused) {
  isPaused = paused;
  OnPauseChanged.Raise(paused);
  if (!agent || !agent->isActiveAndEnabled()) return;
  if (paused) agent->SetDestination(transform().position());
  agent->isStopped = paused;
}

}  // namespace sf
