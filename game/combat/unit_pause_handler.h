#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/i_pause_handler.h"

namespace sf {

class NavAgent;
class PauseManager;

// Stops a walking unit's navigation agent where it stands while the game is paused.
class UnitPauseHandler : public Component, public IPauseHandler {
 public:
  PauseManager* pauseManager = nullptr;
  Event<bool> OnPauseChanged;  // with the new flag, at each SetPause

  bool IsPaused() const { return isPaused; }
  void SetPause(bool isPaused) override;

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  NavAgent* agent = nullptr;
  bool isPaused = false;
};

}  // namespace sf
