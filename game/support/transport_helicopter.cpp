/*
 * Flies an evacuation as a single routine: down, the tank attached as a child so that it rises
 * too, up again, then the tank set aside and the helicopter returned to its pool. The tank is held
 * weakly and looked up again after each flight, so the trip finishes even if it is destroyed on
 * the way.
 */
#include "game/support/transport_helicopter.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/support/reward_support_tank.h"

namespace sf {

void TransportHelicopter::Awake() { pools = world().FindObjectOfType<ObjectPools>(); }

void TransportHelicopter::EvacuateTank(Vec3 tankPos, RewardSupportTank& _tank,
                                       const std::string& _pool) {
  Log::Info("Start Evacuate Tank");
  pool = _pool;
  tank = &_tank;
  transform().SetPosition(tankPos + Vec3(0, CRUISE_HEIGHT, 0));
  StartRoutine(Evacuate());
}

Routine TransportHelicopter::FlyTo(float height) {
  // Flying down from 65 to 1 ends at about 1.5, some 4.2 s at 15 metres per second.
  while (std::abs(transform().position().y - height) > HEIGHT_TOLERANCE) {
    co_await NextFrame();
    const Vec3 at = transform().position();
    transform().SetPosition(MoveTowards(at, {at.x, height, at.z}, time().deltaTime() * speed));
  }
}

Routine TransportHelicopter::Evacuate() {
  co_await FlyTo(LANDING_HEIGHT);
  if (RewardSupportTank* carried = tank.Get()) {
    Transform* parent = carried->transform().parent();
    // The former parent is remembered so that the tank can be hung back there; if it is gone by
    // then, the tank is left without a parent.
    tankParent = parent ? &parent->gameObject() : nullptr;
    carried->transform().SetParent(&transform());
  }
  co_await FlyTo(CRUISE_HEIGHT);
  // The tank is done; it is left inactive with its squad rather than riding in the pool.
  if (RewardSupportTank* carried = tank.Get()) {
    carried->gameObject().SetActive(false);
    GameObject* squad = tankParent.Get();
    carried->transform().SetParent(squad ? &squad->transform() : nullptr);
  }
  tank = nullptr;
  if (pools) pools->Return(pool, gameObject());
}

}  // namespace sf
