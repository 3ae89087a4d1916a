/*
 * Spreads a spill over frames in a routine, using the pool looked up in Start, so a spill begun
 * before Start finds no pool for its first pickup.
 */
#include "game/economy/reward_spawner.h"

#include "engine/pool/object_pools.h"
#include "game/economy/loot.h"

namespace sf {

void RewardSpawner::Start() { pools = world().FindObjectOfType<ObjectPools>(); }

void RewardSpawner::Spill(int rewardCount) { StartRoutine(SpillOneAFrame(rewardCount)); }

Routine RewardSpawner::SpillOneAFrame(int rewardCount) {
  Random& random = world().random();
  for (int i = 0; i < rewardCount; ++i) {
    // A failed take still uses up its turn and frame, so fewer pickups appear than were asked for.
    Loot* loot = pools ? pools->Take<Loot>(POOL, transform().position(), kIdentity) : nullptr;
    if (loot) {
      loot->transform().SetLocalEulerAngles(Vec3(static_cast<float>(random.Range(-45, 45)),
                                                 static_cast<float>(random.Range(-45, 45)),
                                                 static_cast<float>(random.Range(-45, 45))));
      // Loot finds its body when enabled; the impulse scales with mass, so the speed gained is 5
      // for any mass.
      if (Rigidbody* rb = loot->Rb())
        rb->AddForce(loot->transform().up() * (rb->mass() * 5), ForceMode::Impulse);
    }
    co_await NextFrame();
  }
}

}  // namespace sf
