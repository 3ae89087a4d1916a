#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/core/world_state.h"

namespace sf {

// The single point every virtual camera follows and looks at. It rests on the player and,
// on request, travels to a point of interest, stays, and travels back.
class CameraTarget : public sf::Singleton<CameraTarget> {
 public:
  static constexpr float SHOW_ARRIVAL = 0.5f;
  static constexpr float CHAIN_ARRIVAL = 0.1f;
  static constexpr float PLAYER_ARRIVAL = 1.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override { FollowToTarget(); }

  // Shows `newTarget` for lookTime seconds at `speed`, then returns to the player.
  void ChangeTarget(sf::GameObject& newTarget, float lookTime);
  // One step of a tour at `_speed`; raises TargetReached after the stay and waits there.
  void ChangeTargetInChain(sf::GameObject& newTarget, float lookTime, float _speed);
  void ChangeTargetToPlayer();

  // The node the point rests on when not showing anything (the player's root).
  void SetPlayer(sf::GameObject& playerRoot);
  sf::GameObject* Target() const { return target.Get(); }
  bool ShowingTarget() const { return showTarget; }

  float distance = 10;
  // Travel speed of ChangeTarget shows. A tour's own speed lasts only for that tour.
  float speed = 35;

  sf::Event<> TargetReached;
  // false while the point is away from the player (input off), true once it is back.
  static sf::Event<bool>& OnEnabledInput() { return WorldState<sf::Event<bool>, CameraTarget>(); }

 private:
  void FollowToTarget();
  void BeginShow(sf::GameObject& newTarget, float travelSpeed);
  sf::Routine ShowRoutine(float lookTime);
  sf::Routine ChainRoutine(float lookTime);
  sf::Routine ShowPlayer();
  float DistanceTo(const sf::GameObject& node) const;

  sf::WeakRef<sf::GameObject> target;
  sf::WeakRef<sf::GameObject> player;
  bool showTarget = false;
  float travelSpeed_ = 35;
  sf::RecordId showRoutine_ = 0;
};

}  // namespace sf
