/*
 * Computes a pose from the targets and writes it to the object's own transform, which is also
 * where the next update starts from. Position comes first because the aim depends on it.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/cameras.h"
#include "engine/scene/world.h"

namespace sf {

CameraPose VirtualCamera::UpdateState(float dt) {
  Transform& t = transform();
  Vec3 position = t.position();
  Vec3 shift(0);  // of the framed point from the follow target
  if (Transform* f = follow()) {
    const Vec3 target = f->position();
    // With a dead zone of 1, a target moving from 0 to 3 drags the tracked point to 2, and shift
    // becomes -1.
    tracked_ = snap_ ? target : glm::clamp(tracked_, target - deadZone_, target + deadZone_);
    shift = tracked_ - target;
    const Vec3 desired = tracked_ + followOffset_;
    // After damping_ seconds exp(-3), about 5% of the gap, is left. The factors multiply, so two
    // half steps equal one whole step for a resting target.
    const float keep = snap_ || damping_ <= 0 ? 0 : std::exp(-3 * dt / damping_);
    position = desired + (position - desired) * keep;
  }
  Quat rotation = t.rotation();
  if (Transform* l = lookAt()) {
    const Vec3 dir = l->position() + shift - position;
    // A target at the camera's position gives no direction, so the rotation is kept.
    if (glm::length2(dir) > 1e-10f) rotation = LookRotation(dir);
  }
  snap_ = false;
  t.SetPositionAndRotation(position, rotation);
  return {position, rotation};
}

CameraPose VirtualCamera::state() const { return {transform().position(), transform().rotation()}; }

void VirtualCamera::OnEnable() {
  activation_ = world().Get<Cameras>().Add(*this);
  snap_ = true;
}

void VirtualCamera::OnDisable() {
  if (auto* c = world().TryGet<Cameras>()) c->Remove(*this);
}

}  // namespace sf
