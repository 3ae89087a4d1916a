#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/component.h"
#include "game/combat/unit_state.h"
#include "game/core/i_state.h"

namespace sf {

class Live;

// Runs one state object at a time, with states looked up by their class. A dead object's
// machine does nothing; a stopped machine no longer updates its state.
class StateMachine : public Component {
 public:
  using StateMap = std::map<std::type_index, std::shared_ptr<IState>>;

  UnitState unitState = UnitState::Move;

  void InitializeStates(const StateMap& createdDictionary) { _states = createdDictionary; }

  template <class S>
  void EnterStartState() {
    ChangeState<S>();
  }

  // An unregistered class is a set-up error: logged, and the current state stays.
  template <class S>
  void ChangeState() {
    IState* next = GetState<S>();
    if (!next) {
      Log::Error("{} has no state {}", name(), TypeName(typeid(S)));
      return;
    }
    if (_currentState) _currentState->Exit();
    _currentState = next;
    stopped_ = false;
    _currentState->Enter();
  }

  template <class S>
  IState* GetState() const {
    auto it = _states.find(std::type_index(typeid(S)));
    return it == _states.end() ? nullptr : it->second.get();
  }

  void StopMachine();
  void ChangeUnitState(UnitState state) { unitState = state; }
  IState* currentState() const { return _currentState; }
  bool stopped() const { return stopped_; }

  void Awake() override;
  void Update() override;

 private:
  StateMap _states;
  IState* _currentState = nullptr;
  Live* live = nullptr;
  bool stopped_ = false;
};

}  // namespace sf
