#pragma once
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"
#include "game/combat/character_states.h"
#include "game/combat/npc_data.h"

namespace sf {

class AnimationController;
class AudioManager;
class BaseWeapon;
class BotStateProvider;
class IAlive;
class Live;
class NavAgent;
class ObjectPools;
class StatsHandler;
class TargetsDetector;
class UnitPauseHandler;

// The brain of every fighting unit of either side: a state machine run once a frame over
// its navigation agent, detector, weapon, health and animation.
class BaseBotAI : public Component {
 public:
  static const int32_t IdleAnim;
  static const int32_t MoveAnim;
  static const int32_t ShootAnim;

  CharacterStates currentState = CharacterStates::Idle;  // set in the template

 protected:
  // What the update reads every frame, next to the state at the front of the object.
  Live* live_ = nullptr;
  NavAgent* agent = nullptr;
  AnimationController* animationController = nullptr;
  TargetsDetector* triggerArea = nullptr;
  Vec3 target{0};

 private:
  // Copies of what the update asks every frame, kept by the collaborators' events so that
  // it reads no other object for them.
  bool alive_ = false;         // IsAlive()
  bool paused_ = false;        // IsPaused()
  bool sighted_ = false;       // the detector holds entries
  int32_t requestedAnim_ = 0;  // the controller's current animation: only this asks it

 public:
  std::shared_ptr<const NPCData> botData;  // the tuning of the unit's kind
  WeakRef<GameObject> rotateTransform;     // the part that turns to the target; the unit when unset
  WeakRef<GameObject> mesh;                // the visible body
  SoundSO shootSound;                      // botData's sounds, resolved by the template
  SoundSO dieSound;
  Event<BaseBotAI&> OnBotDied;  // once, when a ranged unit dies

  CharacterStates States() const { return currentState; }
  const NPCData& Data() const;
  Live* live() const { return live_; }
  NavAgent* Agent() const { return agent; }
  TargetsDetector* TriggerArea() const { return triggerArea; }
  BaseWeapon* Weapon() const { return weapon; }
  bool IsPaused() const;
  bool IsAlive() const;
  Vec3 Target() const { return target; }

  // Refused while the unit is dead.
  void ChangeState(CharacterStates newState);
  void ChangeDestinationTarget(Vec3 point) { target = point; }
  // Health and speed: the data's for enemies, the barrack's statistics for the army.
  void LoadStats();
  void SetMesh(bool flag);
  // Fires once at the detector's nearest target; called by the attack animation.
  virtual void Shoot();
  // Sets the health; called with 0 from outside, it kills the unit.
  virtual void OnHealthChanged(int health);

  void Awake() override;
  void Start() override;
  void Update() override;
  void PrefetchForUpdate() const override;

 protected:
  virtual void Idle();
  virtual void Move();
  virtual void Attack();
  virtual void Cooldown();
  virtual void Win();
  virtual void Die();
  void RotateToTarget();
  void SetAnimation(int32_t animState);
  // The detector's IsHasTarget, without reading the detector while it is known to be empty.
  bool HasTarget() const;
  Routine SpawnLoot();

  StatsHandler* statsHandler = nullptr;
  AudioManager* audioManager = nullptr;
  UnitPauseHandler* unitPauseHandler = nullptr;
  BaseWeapon* weapon = nullptr;
  BotStateProvider* botStateProvider = nullptr;
  ObjectPools* poolService = nullptr;

 private:
  void OnDead(IAlive& alive);
  // Subscribes the copies at the front to the events that change what they copy.
  void WatchCollaborators();

  SubscriptionId statsSubscription = 0;
  SubscriptionId deadSubscription = 0;
  SubscriptionId healthSubscription = 0;
};

// The ranged fighter every concrete unit is: shoots what comes into range and, in the army,
// marches on to the next enemy group when the current one is gone.
class BaseRangeAI : public BaseBotAI {
 protected:
  void Idle() override;
  void Attack() override;
  void Die() override;
};

}  // namespace sf
