/*
 * Readies a unit and shuts it down again. Awake gathers the components, Start copies the tuning
 * data into them and listens for death, and OnDead halts the state machine and the agent and drops
 * that subscription. Death and pause share StopAgent.
 */
#include "game/combat/npc.h"

#include "engine/inject/member_table.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/combat/base_entity.h"
#include "game/combat/live.h"
#include "game/combat/targets_detector.h"
#include "game/core/pause_manager.h"

namespace sf {

void NPC::Members(MemberTable& t) {
  t.Inject("playerController", &NPC::playerController);
  t.Inject("pauseManager", &NPC::pauseManager);
}

void NPC::Awake() {
  agent = GetComponent<NavAgent>();
  targetsDetector = GetComponentInChildren<TargetsDetector>(true);
  stateMachine = GetComponent<StateMachine>();
  audioManager = GetComponent<AudioManager>();
  live = GetComponent<Live>();
  // Last, so that the states a kind builds here can already use the components found above.
  InitBehaviours();
}

void NPC::Start() {
  if (pauseManager) pauseManager->Register(this);
  if (agent) agent->speed = Data().movementSpeed;
  if (!live) return;
  // Health is held in whole points: 99.9 in the data starts the unit at 99.
  live->SetHealth(TruncateHealth(Data().healthPoints));
  deadSubscription = live->OnDeadEvent().Subscribe(*this, [this](IAlive& alive) { OnDead(alive); });
}

void NPC::OnDead(IAlive&) {
  if (stateMachine) stateMachine->StopMachine();
  StopAgent();
  if (live) live->OnDeadEvent().Unsubscribe(deadSubscription);
}

void NPC::StopAgent() {
  if (!agent || !agent->isActiveAndEnabled()) return;
  agent->SetDestination(transform().position());
  agent->isStopped = true;
}

void NPC::SetPause(bool paused) {
  isPaused = paused;
  if (paused) StopAgent();
}

}  // namespace sf
