/*
 * Keeps a soldier's body mesh in step with its rifleman barrack. Awake listens for a barrack being
 * assigned; Follow then moves the mesh subscription to it and applies its current level at once.
 */
#include "game/support/support_mesh_swapper.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "game/combat/stats_handler.h"
#include "game/economy/rifleman_barrack_upgrader.h"

namespace sf {

void SupportMeshSwapper::Awake() {
  statsHandler = GetComponent<StatsHandler>();
  if (!statsHandler) return;
  // The factory hands the soldier to its barrack after taking it from the pool.
  statsHandler->UpgraderSet.Subscribe(*this, [this](BarrackStatsSource& barrack) {
    Follow(dynamic_cast<RiflemanBarrackUpgrader*>(&barrack));
  });
  // Covers a barrack assigned before the subscription above. Any other kind of barrack casts to
  // null, which just ends the following.
  Follow(dynamic_cast<RiflemanBarrackUpgrader*>(statsHandler->GetBarrackUpgrader()));
}

void SupportMeshSwapper::OnDisable() { Unfollow(); }

void SupportMeshSwapper::Follow(RiflemanBarrackUpgrader* barrack) {
  // Dropping the old subscription first keeps it at one, even if the same barrack is assigned
  // twice.
  Unfollow();
  if (!barrack) return;
  barrackUpgrader = barrack;
  meshSubscription =
      barrack->OnMeshChanged.Subscribe(*this, [this](int32_t level) { SetMesh(level); });
  SetMesh(barrack->MeshLevel());
}

void SupportMeshSwapper::Unfollow() {
  if (RiflemanBarrackUpgrader* barrack = barrackUpgrader.Get())
    barrack->OnMeshChanged.Unsubscribe(meshSubscription);
  barrackUpgrader = nullptr;
}

// With three meshes, level 5 shows mesh 2 and level -1 shows mesh 0. Negative levels are raised to
// 0 before the conversion to size_t, which would turn them into huge indices.
void SupportMeshSwapper::SetMesh(int32_t level) {
  MeshRenderer* body = meshRenderer.Get();
  if (!body || meshes.empty()) return;
  // A level past the models keeps the last one.
  body->SetMesh(meshes[std::clamp<size_t>(std::max(level, 0), 0, meshes.size() - 1)]);
}

}  // namespace sf
