#pragma once
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"
#include "game/combat/npc_data.h"
#include "game/combat/state_machine.h"
#include "game/core/i_pause_handler.h"

namespace sf {

class AudioManager;
class BaseEntity;
class IAlive;
class Live;
class NavAgent;
class PauseManager;
class TargetsDetector;

// A unit run by a state machine of its own rather than by the army's behaviour. Kinds build
// their states in InitBehaviours and enter the first one there.
class NPC : public Component, public IPauseHandler {
 public:
  BaseEntity* playerController = nullptr;
  PauseManager* pauseManager = nullptr;
  std::shared_ptr<const NPCData> botData;  // set in the template
  SoundSO shootSound;                      // the data's shot sound, set in the template

  bool IsPaused() const { return isPaused; }
  TargetsDetector* GetTargetsDetector() const { return targetsDetector; }
  BaseEntity* Player() const { return playerController; }
  AudioManager* GetAudioManager() const { return audioManager; }
  NavAgent* Agent() const { return agent; }
  const NPCData& Data() const { return *botData; }
  Live* GetLive() const { return live; }
  StateMachine* Machine() const { return stateMachine; }

  void SetPause(bool paused) override;
  // The look from landing on; nothing in the base.
  virtual void EnableFX() {}
  // Holds the agent where the unit stands.
  void StopAgent();

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 protected:
  virtual void InitBehaviours() = 0;
  // Stops the machine and the agent and leaves the death event.
  virtual void OnDead(IAlive& alive);

  template <class S>
  void AddState(std::shared_ptr<S> state) {
    states[std::type_index(typeid(S))] = std::move(state);
  }

  NavAgent* agent = nullptr;
  TargetsDetector* targetsDetector = nullptr;
  AudioManager* audioManager = nullptr;
  StateMachine* stateMachine = nullptr;
  Live* live = nullptr;
  StateMachine::StateMap states;

 private:
  SubscriptionId deadSubscription = 0;
  bool isPaused = false;
};

}  // namespace sf
