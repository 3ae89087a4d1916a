/*
 * Passes the body's aim and health bar points to its health component and switches on upgrade
 * parts by level.
 */
#include "game/economy/tier_mesh_swapper.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/player/player_live.h"

namespace sf {

void TierMeshSwapper::Start() {
  PlayerLive* live = Live();
  if (live && hitPosition && healthBarPos) live->ChangeHitPosition(*hitPosition, *healthBarPos);
}

void TierMeshSwapper::SwitchOn(const std::vector<WeakRef<GameObject>>& parts, int level) {
  // Bounded both ways: level -1 gives 0 parts, level 5 with 3 parts gives 3.
  const size_t count = std::min(parts.size(), static_cast<size_t>(std::max(level, 0)));
  for (size_t i = 0; i < count; ++i)
    if (GameObject* part = parts[i].Get()) part->SetActive(true);
}

}  // namespace sf
