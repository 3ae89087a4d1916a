#pragma once
#include "engine/core/event.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"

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

  static inline Event<> OnBattleStarted;

  WeakRef<GameObject> waitState, attackState;
  WeakRef<Slider> slider;
  WeakRef<CanvasGroup> sliderGroup;

  bool PlayerInArea() const { return playerInArea; }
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
  bool botsInAttack = false;
  RecordId fill_ = 0;
};

}  // namespace sf
