/*
 * Advances a progress value from 0 to 1 and places the projectile on the matching arc point, until
 * SweepTo returns false or the arc ends.
 */
#include "game/combat/ballistic_projectile.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace sf {

Vec3 BallisticProjectile::ArcPoint(float p) const {
  const float height = projectileData ? projectileData->flyAngle : 0;
  Vec3 at = _startPosition + (target - _startPosition) * p;
  // Zero at both ends and full height at p 0.5; with height 4, p 0.25 adds 3.
  at.y += height * (1 - 4 * (p - 0.5f) * (p - 0.5f));
  return at;
}

Routine BallisticProjectile::MoveToTarget() {
  while (true) {
    if (!IsPaused()) {
      const float p = std::min(_progress + time().deltaTime() * _stepScale, 1.f);
      _progress = p;
      const Vec3 next = ArcPoint(p);
      const Vec3 heading = next - transform().position();
      if (glm::length(heading) > 0)
        transform().SetRotation(LookRotation(heading, transform().forward()));
      if (!SweepTo(next)) co_return;
      if (p >= 1) {
        HitGround();
        co_return;
      }
    }
    co_await NextFrame();
  }
}

}  // namespace sf
