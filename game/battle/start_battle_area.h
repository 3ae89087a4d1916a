#pragma once
#include "engine/core/event.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"
#include "game/core/world_state.h"

namespace sf {

class BotStateProvider;
class BoxCollider;
class CanvasGroup;
class GameObject;
class GameStateHandler;
class Slider;

// The zone where the player starts the attack: standing in it fills a bar, and a full bar
// sends the army waiting on the base.
class StartBattleArea : public Component {
 public:
  static constexpr float FILL_MAX = 0.45f;
  static constexpr int FILL_STEPS = 45;         // of 0.01 each
  static constexpr double STEP_SECONDS = 0.01;  // real time

  static Event<>& OnBattleStarted() { return WorldState<Event<>, StartBattleArea>(); }

  WeakRef<GameObject> waitState, attackState;
  WeakRef<Slider> slider;
  WeakRef<CanvasGroup> sliderGroup;

  static constexpr const char* NO_ARMY_TEXT = "No army yet: build a barrack and wait for its units";

  bool PlayerInArea() const { return playerInArea; }
  // The player stands in the zone with no unit waiting on the base, so nothing starts.
  bool WaitsForArmy() const;
  bool BotsInAttack() const { return botsInAttack; }
  // A body entered or left the zone's volume.
  void BodyEntered(GameObject& body);
  void BodyExited(GameObject& body);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine Fill();
  void ShowBar(bool shown);
  void ResetAfterAttack();

  BotStateProvider* botStateProvider = nullptr;
  GameStateHandler* stateHandler = nullptr;
  BoxCollider* boxCollider = nullptr;
  bool playerInArea = false;
  bool playerStanding_ = false;  // in the zone, whether or not a start is under way
  bool botsInAttack = false;
  RecordId fill_ = 0;
};

}  // namespace sf
