#pragma once
#include "engine/scene/world.h"

namespace sf {

// The player's coin collector: a trigger volume on the vehicle that pulls in every
// collectable pickup it overlaps.
class LootCollectionArea : public Singleton<LootCollectionArea> {
 public:
  void OnTriggerStay(Collider& other) override;
};

}  // namespace sf
