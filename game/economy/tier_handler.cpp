/*
 * Builds and swaps the player vehicle's body. Awake puts up the body for the stored tier, and
 * Start subscribes to the upgrade panel, whose events then drive tier changes and the parts shown
 * per level. ChangeTier carries health from the old body to the new one and rebuilds the renderer
 * list, which ChangeTankMaterial uses to put on and take off the destroyed look. The saved
 * materials pair with that list by index, so the two have to be reset together.
 */
#include "game/economy/tier_handler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/economy/tier_mesh_swapper.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/save/stored_prefs.h"

namespace sf {

void TierHandler::Members(MemberTable& t) { t.Inject("diContainer", &TierHandler::diContainer); }

// The body for the stored tier stands before anything else starts, so the level never begins
// without one, whenever the upgrade panel announces the tier.
void TierHandler::Awake() {
  Singleton::Awake();
  playerController = GetComponent<PlayerController>();
  const int stored = StoredPrefs::GetInt(UpgradePanel::CURRENT_TIER, 1);
  // Stored tiers are numbers from 1, templates are indexed from 0: a stored 3 gives index 2, a
  // stored 0 gives index 0 and a stored 9 gives index 4.
  ChangeTier(std::clamp(stored, 1, TIER_COUNT) - 1);
}

void TierHandler::Start() {
  UpgradePanel* panel = UpgradePanel::Instance();
  if (!panel) return;
  panel->OnTierChanged.Subscribe(*this, [this](int tier) { ChangeTier(tier); });
  panel->OnDamageLevelChanged.Subscribe(
      *this, [this](int tier, int level) { SetDamageMesh(tier, level); });
  panel->OnSpeedLevelChanged.Subscribe(*this,
                                       [this](int tier, int level) { SetSpeedMesh(tier, level); });
  panel->OnHPLevelChanged.Subscribe(*this, [this](int tier, int level) { SetHPMesh(tier, level); });
}

void TierHandler::ChangeTier(int tier) {
  // The panel announces the stored tier again at level start; without this check that would build
  // a second copy of the body Awake has just made.
  if (tier == currentIndex && currentTier) return;
  if (tier < 0 || tier >= static_cast<int>(tiers.size())) {
    Log::Error("[TierHandler] No body for tier index {}", tier);
    return;
  }
  GameObject* parent = spawnParent ? spawnParent.Get() : &gameObject();
  // Health is read before the old body is switched off. The first body has no predecessor, so its
  // health comes from the player controller, or is 0 without one.
  PlayerLive* previous = CurrentTier() ? CurrentTier()->Live() : nullptr;
  const int health = previous           ? previous->Health()
                     : playerController ? playerController->GetHealth()
                                        : 0;
  if (previous) CurrentTier()->gameObject().SetActive(false);
  const Transform& at = parent->transform();
  GameObject* body =
      diContainer ? diContainer->Instantiate(tiers[static_cast<size_t>(tier)], &parent->transform(),
                                             at.position(), at.rotation())
                  : nullptr;
  TierMeshSwapper* swapper = body ? body->GetComponent<TierMeshSwapper>() : nullptr;
  if (!swapper) {
    Log::Error("[TierHandler] Body template \"{}\" gave no TierMeshSwapper",
               tiers[static_cast<size_t>(tier)]);
    return;
  }
  if (PlayerLive* live = swapper->Live()) live->SetStartHealth(health);
  // The body and its index are recorded only once a swapper is found, so a failed template leaves
  // both as they were.
  currentTier = swapper;
  currentIndex = tier;
  TakeRenderers(*body);
}

void TierHandler::TakeRenderers(GameObject& body) {
  // Materials saved from the old body would be matched by index to the new body's renderers, so
  // both lists are emptied.
  meshes.clear();
  standard_.clear();
  for (MeshRenderer* part : body.GetComponentsInChildren<MeshRenderer>(true))
    if (part->gameObject().name() != "RingSegment") meshes.emplace_back(part);
}

void TierHandler::SetHPMesh(int, int level) {
  if (TierMeshSwapper* body = CurrentTier()) body->SetHPMesh(level);
}
void TierHandler::SetSpeedMesh(int, int level) {
  if (TierMeshSwapper* body = CurrentTier()) body->SetSpeedMesh(level);
}
void TierHandler::SetDamageMesh(int, int level) {
  if (TierMeshSwapper* body = CurrentTier()) body->SetDamageMesh(level);
}

void TierHandler::ChangeTankMaterial(bool isAlive) {
  // Saved only while the list is empty: a second call with false would otherwise record deadMat as
  // the original. A vanished renderer still gets a null entry, which keeps the indexes aligned.
  if (!isAlive && standard_.empty())
    for (auto& m : meshes) standard_.push_back(m ? m->material() : nullptr);
  for (size_t i = 0; i < meshes.size(); ++i) {
    MeshRenderer* r = meshes[i].Get();
    if (!r) continue;
    if (!isAlive)
      r->SetMaterial(deadMat);
    else if (i < standard_.size() && standard_[i])
      r->SetMaterial(standard_[i]);
  }
  // Emptied so that the next destruction records the materials worn at that time.
  if (isAlive) standard_.clear();
}

}  // namespace sf
