#include "game/combat/particle_handler.h"

#include "engine/graphics/particle_system.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"

namespace sf {

void ParticleHandler::Awake() {
  particle = GetComponent<ParticleSystem>();
  if (!particle) return;
  particle->onStopped.Subscribe(*this, [this] {
    if (auto* pools = GetComponentInParent<ObjectPools>(true))
      pools->Return(poolName, gameObject());
    else
      gameObject().SetActive(false);
  });
}

}  // namespace sf
