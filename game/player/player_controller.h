#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/combat/base_entity.h"
#include "game/combat/character_states.h"
#include "game/player/player_data.h"
#include "game/player/player_stats.h"

namespace sf {

class IAlive;
class PlayerLive;

// The root of the player's vehicle: its tuning, its Idle/Move state, its speed and the
// health component of its current body.
class PlayerController : public BaseEntity {
 public:
  // The player whose body is `go` (the root that carries the physics body and a living
  // health component), or null for anything else, the coin collector included.
  static PlayerController* OfBody(GameObject& go);
  // Whether `go` is part of the player's vehicle: its root or a body model under it.
  static bool IsPlayerPart(GameObject& go);

  void Awake() override;
  void Start() override;

  // The start health of the first body: the saved full health, else the tuning's.
  int32_t GetHealth();
  // Reads the saved stats; the saved speed applies from the first frame.
  void Load();
  void ChangeState(CharacterStates newState);
  // The body's death: the dead look and the loss of the run.
  void OnDead(IAlive& alive);
  // The body's own materials and a running animator, or the dead look: burnt and still.
  void ShowAlive(bool alive);
  // The upgrades' speed announcement.
  void SetMovementSpeed(float speed) { movementSpeed = speed; }

  PlayerLive* GetPlayerLive() const { return playerLive.Get(); }
  void SetPlayerLive(PlayerLive* live);
  Event<> OnPlayerLiveChanged;  // a new body's health component took over
  const PlayerData& Data() const { return playerData; }
  const PlayerStats& Stats() const { return playerStats; }
  float MovementSpeed() const { return movementSpeed; }
  CharacterStates State() const { return state; }
  void SetState(CharacterStates s) { state = s; }

  PlayerData playerData;

 private:
  bool ReadStats();
  // Onto the level's start place, where there is one.
  void PlaceAtStart();

  CharacterStates state = CharacterStates::Idle;
  PlayerStats playerStats;
  float movementSpeed = 0;
  WeakRef<PlayerLive> playerLive;
};

}  // namespace sf
