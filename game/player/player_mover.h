#pragma once
#include <cstdint>

#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/ui/fixed_joystick.h"
#include "game/core/i_pause_handler.h"

namespace sf {

class PlayerController;

// Turns the stick into the vehicle's heading and velocity, every physics step; stops at
// obstacles ahead, while paused, and once the run is won or lost.
class PlayerMover : public Singleton<PlayerMover>, public IPauseHandler {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void SetPause(bool isPaused) override { IsPause = isPaused; }

  // Something on the obstacle layers lies within raycastDistance straight ahead.
  bool ObstacleAhead();
  Vec3 Velocity() const { return rb ? rb->velocity() : Vec3(0); }
  // The heading about +y in degrees, in (-180, 180].
  float Heading() const;

  uint32_t layerMask = 0;  // the obstacle layers
  bool IsPause = false;

 private:
  FixedJoystick* Joystick();
  Vec2 Stick();
  bool Dragging();

  PlayerController* playerController = nullptr;
  Rigidbody* rb = nullptr;
  WeakRef<FixedJoystick> joystick;
};

}  // namespace sf
