#pragma once
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace sf {

struct CameraPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

// A camera placement that the brain can make live: it stands at its follow target plus the
// follow offset (world axes) and aims at its look-at target. Without a follow target it stays
// where its object is; without a look-at target it keeps its object's rotation.
class VirtualCamera : public Component {
 public:
  Transform* follow() const { return follow_ ? &follow_->transform() : nullptr; }
  Transform* lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }
  void SetFollow(Transform* target) { follow_ = target ? &target->gameObject() : nullptr; }
  void SetLookAt(Transform* target) { lookAt_ = target ? &target->gameObject() : nullptr; }

  Vec3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vec3 offset) { followOffset_ = offset; }
  // Seconds to close most (95%) of the gap to where it should stand; 0 follows exactly.
  float damping() const { return damping_; }
  void SetDamping(float seconds) { damping_ = seconds > 0 ? seconds : 0; }
  // Half the size, per axis, of a box around the follow target inside which the target moves
  // without moving the camera; the aim shifts with the camera. 0 follows exactly.
  Vec3 deadZone() const { return deadZone_; }
  void SetDeadZone(Vec3 halfSize) { deadZone_ = glm::max(halfSize, Vec3(0)); }
  // The highest priority is live.
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  uint64_t activation() const { return activation_; }

  // Moves the object to where the camera should be after dt seconds and returns that pose.
  CameraPose UpdateState(float dt);
  CameraPose state() const;
  // The next update jumps to the target pose without damping.
  void Snap() { snap_ = true; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  WeakRef<GameObject> follow_;
  WeakRef<GameObject> lookAt_;
  Vec3 followOffset_{0};
  Vec3 deadZone_{0};
  Vec3 tracked_{0};  // the point the camera frames, within the dead zone of the follow target
  float damping_ = 0;
  int priority_ = 10;
  uint64_t activation_ = 0;
  bool snap_ = true;
};

}  // namespace sf
