/*
 * Reacts to staying rather than entering, so a pickup whose wait ends inside the volume is still
 * collected.
 */
#include "game/economy/loot_collection_area.h"

#include "engine/physics/collider.h"
#include "game/economy/loot.h"

namespace sf {

void LootCollectionArea::OnTriggerStay(Collider& other) {
  if (Loot* loot = other.gameObject().GetComponent<Loot>()) loot->MoveToContainer(gameObject());
}

}  // namespace sf
