#pragma once
#include <string>

#include "engine/core/log.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"

namespace sf {

class Projectile;

// A projectile of kind P from the pool, placed at the muzzle. Null, logged, when the pool is
// unknown or holds no such projectile (the object goes back), so the shot fires nothing.
template <class P>
P* TakeProjectile(ObjectPools* pools, const std::string& poolName, const Transform& muzzle) {
  if (!pools) return nullptr;
  GameObject* go = pools->Take(poolName, muzzle.position(), muzzle.rotation());
  if (!go) return nullptr;
  if (P* projectile = go->GetComponent<P>()) return projectile;
  Log::Error("Pool \"{}\" holds no projectile of the kind this weapon fires", poolName);
  pools->Return(poolName, *go);
  return nullptr;
}

}  // namespace sf
