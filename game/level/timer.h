#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"
#include "game/core/i_pause_handler.h"
#include "game/core/world_state.h"

namespace sf {

class GameStateHandler;

// The countdown of a level with a time limit: whole game seconds down from `time`, and the
// run is lost at zero. A tick that ends while paused is skipped, not delayed.
class Timer : public Component, public IPauseHandler {
 public:
  int time = 0;         // seconds: the limit
  int currentTime = 0;  // seconds left

  // The seconds left, whenever they are shown anew.
  static Event<int>& OnTimeShown() { return WorldState<Event<int>, Timer>(); }

  // A new countdown from the full limit, in place of the running one; an ended run keeps
  // its countdown stopped.
  void StartTimer();
  void StopTimer();
  void SetPause(bool isPaused) override { this->isPaused = isPaused; }

  void Start() override;
  void OnDisable() override;

 private:
  Routine Countdown();
  bool RunOver() const;

  WeakRef<GameStateHandler> stateHandler;  // gone first when the scene unloads
  bool isPaused = false;
  RecordId countdown_ = 0;
};

}  // namespace sf
