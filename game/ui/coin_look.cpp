#include "game/ui/coin_look.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace sf {

void CoinLook::LateUpdate() {
  Transform& t = transform();
  const Transform* body = t.parent();
  const Vec3 at = standOnBody && body ? body->position() + kUp * lift : t.position();
  Vec3 toCamera = -kForward;
  if (const Camera* cam = world().Get<Cameras>().Main())
    toCamera = cam->transform().position() - at;
  if (glm::length2(toCamera) < 1e-6f) toCamera = -kForward;
  const float phase =
      static_cast<float>(time().time()) * ROCK_SPEED + at.x + at.z;  // coins rock out of step
  const Quat rock = AngleAxis(ROCK_DEGREES * std::sin(phase), kUp);
  // The unit cylinder's flat faces look along its y axis: turned onto z, then to the camera.
  const Quat face = LookRotation(toCamera) * AngleAxis(90, kRight);
  t.SetPositionAndRotation(at, rock * face);
}

}  // namespace sf
