/*
 * Updates the current state each frame until its owner dies or the machine is stopped.
 */
#include "game/combat/state_machine.h"

#include "engine/scene/game_object.h"
#include "game/combat/live.h"

namespace sf {

void StateMachine::Awake() { live = GetComponent<Live>(); }

void StateMachine::StopMachine() {
  if (_currentState) _currentState->Exit();
  unitState = UnitState::WaitForEvacuation;
  // Holds until ChangeState enters a state again.
  stopped_ = true;
}

void StateMachine::Update() {
  if (live && live->IsDead()) return;
  if (_currentState && !stopped_) _currentState->Update();
}

}  // namespace sf
