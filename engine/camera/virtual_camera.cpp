#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/cameras.h"
#include "engine/scene/world.h"

namespace sf {

CameraPose VirtualCamera::UpdateState(float dt) {
  Transform& t = transform();
  Vec3 position = t.position();
  if (Transform* f = follow()) {
    const Vec3 desired = f->position() + followOffset_;
    const float keep = snap_ || damping_ <= 0 ? 0 : std::exp(-3 * dt / damping_);
    position = desired + (position - desired) * keep;
  }
  Quat rotation = t.rotation();
  if (Transform* l = lookAt()) {
    const Vec3 dir = l->position() - position;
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
