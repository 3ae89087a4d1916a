/*
 * Takes one pickup from the pool for each listed point at level start, converting it from level to
 * world space; a missing pool is logged and places none.
 */
#include "game/economy/level_coins.h"

#include "engine/core/log.h"
#include "engine/pool/object_pools.h"

namespace sf {

void LevelCoins::Start() {
  if (positions.empty()) return;
  ObjectPools* pools = world().FindObjectOfType<ObjectPools>();
  if (!pools || !pools->HasPool(POOL)) {
    Log::Error("Level coins: no \"{}\" pool in the scene; {} pickups not placed", POOL,
               positions.size());
    return;
  }
  for (const Vec3& p : positions) pools->Take(POOL, transform().TransformPoint(p), kIdentity);
}

}  // namespace sf
