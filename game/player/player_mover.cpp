/*
 * Drives the vehicle from the stick in two beats. Update logs the stick and sets the controller's
 * Idle or Move state; FixedUpdate turns the body and then sets its velocity. Both reach the stick
 * through Joystick(), which looks it up on first need, and FixedUpdate does nothing unless Awake
 * found a controller and a rigidbody.
 */
#include "game/player/player_mover.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/camera/camera_target.h"
#include "game/core/input_log.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_motion.h"
#include "game/player/touch_input.h"

namespace sf {

void PlayerMover::Awake() {
  Singleton::Awake();
  playerController = GetComponent<PlayerController>();
  rb = GetComponent<Rigidbody>();
  // Woken after the scene's follow point, which rests on the vehicle from its first frame.
  if (CameraTarget* target = CameraTarget::Instance()) target->SetPlayer(gameObject());
}

void PlayerMover::Start() {
  if (PauseManager* pause = PauseManager::Instance()) pause->Register(this);
}

void PlayerMover::OnDestroy() {
  if (PauseManager* pause = PauseManager::Instance()) pause->UnRegister(this);
}

// Null until the interface exists; Stick() and Dragging() then report a stick at rest, so the
// vehicle stands still.
FixedJoystick* PlayerMover::Joystick() {
  // The interface may be spawned after the vehicle starts.
  if (!joystick)
    if (TouchInput* touch = TouchInput::Instance()) joystick = touch->Joystick();
  return joystick.Get();
}

Vec2 PlayerMover::Stick() {
  const FixedJoystick* stick = Joystick();
  return stick ? stick->Direction() : Vec2(0);
}

bool PlayerMover::Dragging() {
  const FixedJoystick* stick = Joystick();
  return stick && stick->isDragging();
}

float PlayerMover::Heading() const {
  const Vec3 f = transform().forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

void PlayerMover::Update() {
  world().Get<InputLog>().Stick(Stick());
  if (playerController)
    playerController->ChangeState(Dragging() ? CharacterStates::Move : CharacterStates::Idle);
}

bool PlayerMover::ObstacleAhead() {
  // With no obstacle layer set there is nothing to probe for, and the way counts as free.
  if (!playerController || layerMask == 0) return false;
  return world()
      .Get<PhysicsWorld>()
      .Raycast(transform().position(), transform().forward(),
               playerController->Data().raycastDistance, layerMask, QueryTriggers::Ignore)
      .has_value();
}

void PlayerMover::FixedUpdate() {
  if (!playerController || !rb) return;
  const PlayerData& data = playerController->Data();
  // The turn comes before the obstacle probe, which looks along the new heading. A vehicle stopped
  // at a wall can therefore be steered away from it.
  if (Dragging())
    transform().SetRotation(player_motion::TurnStep(transform().rotation(), Stick(),
                                                    data.lerpRotation, data.rotationSpeed,
                                                    time().deltaTime()));
  const GameStateHandler* state = GameStateHandler::Instance();
  const bool runOver = state && (state->GetGameState() == GameState::Win ||
                                 state->GetGameState() == GameState::Lose);
  if (ObstacleAhead() || IsPause || runOver) {
    // Left alone, the body would carry on with the velocity of the last step.
    rb->SetVelocity(Vec3(0));
    return;
  }
  // This replaces the whole velocity, its vertical part included, with a flat one. A released
  // stick gives zero, so the vehicle stops without coasting.
  rb->SetVelocity(player_motion::DriveVelocity(Stick(), playerController->MovementSpeed()));
}

}  // namespace sf
