#include "game/combat/particle_handler.h"

#include "engine/graphics/particle_system.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"

namespace sf {

void ParticleHandler::Awake() {
  particle = GetComponent<ParticleSystem>();
  // Found while the effect waits in its pool: a wreck's fire hangs below the wreck later.
  poolService = GetComponentInParent<ObjectPools>(true);
  if (!particle) return;
  particle->onStopped.Subscribe(*this, [this] {
    if (poolService)
      poolService->Return(poolName, gameObject());
    else
      gameObject().SetActive(false);
  });
}

}  // namespace sf
