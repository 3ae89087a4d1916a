#pragma once
#include <vector>

#include "engine/scene/world.h"
#include "game/core/i_pause_handler.h"

namespace sf {

// Tells its registered participants that the game is paused or resumed; the game's time
// keeps running. Participants whose component has been destroyed, or waits inactive in a
// pool, are skipped.
class PauseManager : public Singleton<PauseManager>, public IPauseHandler {
 public:
  bool IsPaused() const { return isPaused_; }

  void Register(IPauseHandler* handler);
  void UnRegister(IPauseHandler* handler);
  void SetPause(bool isPaused) override;

 private:
  struct Entry {
    IPauseHandler* handler;
    WeakRef<Component> component;  // the participant itself, when it is a component
    bool isComponent;
  };
  std::vector<Entry> pauseHandlers;
  bool isPaused_ = false;
};

}  // namespace sf
