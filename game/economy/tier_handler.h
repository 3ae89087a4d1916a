#pragma once
#include <string>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/player/i_body_look.h"

namespace sf {

class Container;
class PlayerController;
class TierMeshSwapper;
class UpgradePanel;

// The vehicle's body per tier: a fresh body from the tier's template on each tier change, the
// health handed over from the body it replaces, the upgrade levels' parts forwarded to it, and
// the destroyed look of its renderers.
class TierHandler : public Singleton<TierHandler>, public IBodyLook {
 public:
  static constexpr int TIER_COUNT = 5;

  std::vector<std::string> tiers;  // body template per tier index (0 to 4)
  WeakRef<GameObject> spawnParent;
  std::vector<WeakRef<MeshRenderer>> meshes;  // the body's renderers that take the dead look
  MaterialRef deadMat;
  Container* diContainer = nullptr;              // filled by the wiring
  PlayerController* playerController = nullptr;  // same object

  TierMeshSwapper* CurrentTier() const { return currentTier.Get(); }
  // The tier index of the body in use; -1 before the first.
  int CurrentTierIndex() const { return currentIndex; }

  // A body of tier index `tier`, unless that body is already in use; the one replaced stays
  // deactivated under the spawn point.
  void ChangeTier(int tier);
  // false: every listed renderer gets deadMat; true: each gets back its own material.
  void ChangeTankMaterial(bool isAlive) override;
  // The upgrade levels' parts of the body in use; `tier` is not used.
  void SetHPMesh(int tier, int level);
  void SetSpeedMesh(int tier, int level);
  void SetDamageMesh(int tier, int level);

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void TakeRenderers(GameObject& body);

  WeakRef<TierMeshSwapper> currentTier;
  int currentIndex = -1;
  std::vector<MaterialRef> standard_;  // each renderer's material before the dead look
};

}  // namespace sf
