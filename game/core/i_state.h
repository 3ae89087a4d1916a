#pragma once

namespace sf {

// One state of a StateMachine.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Update() = 0;
};

}  // namespace sf
