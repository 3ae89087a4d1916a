#pragma once
#include "engine/camera/virtual_camera.h"
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/core/world_state.h"

namespace sf {

// Gives the virtual camera on its object its framing offset and the follow point.
class CameraHandler : public Singleton<CameraHandler> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  Vec3 fromPos{0, 18, -14};  // follow offset from the follow point
  // How far the follow point may wander before the view moves (VirtualCamera::SetDeadZone)
  // while it rests on the player; a show goes straight to what it shows.
  Vec3 restingDeadZone{0};
  // Width of ground across the follow point that stays in sight however narrow the screen:
  // on a tall screen the view stands further back along its offset. 0 keeps the offset.
  float frameWidth = 0;
  // The stick listens; nothing here raises it.
  static Event<bool>& OnInputChanged() { return WorldState<Event<bool>, CameraHandler>(); }

 private:
  Vec3 FittedOffset() const;
};

}  // namespace sf
