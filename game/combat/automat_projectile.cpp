/*
 * Moves the projectile one straight step per frame until SweepTo returns false or it reaches the
 * target.
 */
#include "game/combat/automat_projectile.h"

#include "engine/core/clock.h"

namespace sf {
namespace {
constexpr float ARRIVED = 0.00001f;
}

Routine AutomatProjectile::MoveToTarget() {
  while (true) {
    if (!IsPaused()) {
      const Vec3 next = MoveTowards(transform().position(), target, Speed() * time().deltaTime());
      if (!SweepTo(next)) co_return;
      if (Distance(next, target) <= ARRIVED) {
        HitGround();
        co_return;
      }
      // Never near zero length here, because arrival has already returned, so the rotation has a
      // direction.
      const Vec3 heading = target - next;
      transform().SetRotation(LookRotation(heading, transform().forward()));
    }
    co_await NextFrame();
  }
}

}  // namespace sf
