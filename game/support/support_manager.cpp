/*
 * Serves support tanks at both ends of their stay: it creates the squad above the player, gives a
 * tank its landing point, and later takes a helicopter from the pool to fetch it. The pools are
 * looked up in Start, so a helicopter requested earlier is only logged as an error.
 */
#include "game/support/support_manager.h"

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/inject/member_table.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/player/player_controller.h"
#include "game/support/transport_helicopter.h"

namespace sf {

void SupportManager::Members(MemberTable& t) {
  t.Inject("diContainer", &SupportManager::diContainer);
  t.Inject("player", &SupportManager::player);
}

void SupportManager::Start() { pools = world().FindObjectOfType<ObjectPools>(); }

void SupportManager::CallSupport() {
  if (!player || !diContainer) return Log::Error("SupportManager has no player or container");
  spawnPosition = player->transform().position() + Vec3(0, DROP_HEIGHT, 0);
  diContainer->Instantiate(supportTankGroup, nullptr, spawnPosition, kIdentity);
}

Vec3 SupportManager::GetLandingPos(const Transform& t) const {
  const Vec3 at = t.position();
  // A tank at (3, 50, 7) with the player at height 0 gets (3, 0, 7). Without a player the result
  // is the tank's own position.
  return {at.x, player ? player->transform().position().y : at.y, at.z};
}

void SupportManager::CallTransportHelicopter(Vec3 position, RewardSupportTank& tank,
                                             Quat rotation) {
  auto* helicopter =
      pools ? pools->Take<TransportHelicopter>(helicopterPool, position, rotation) : nullptr;
  if (!helicopter) return Log::Error("No transport helicopter in pool \"{}\"", helicopterPool);
  // The pool's name goes along because the helicopter returns itself to that pool when done.
  helicopter->EvacuateTank(position, tank, helicopterPool);
}

}  // namespace sf
