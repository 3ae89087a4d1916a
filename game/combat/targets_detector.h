#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/fraction_side.h"
#include "game/combat/i_target_source.h"

namespace sf {

class IAlive;
struct NPCData;
class Live;

// A unit's sight: the living objects of the other side inside its sphere, in the order
// they entered. Entries that were destroyed or hidden without an exit are dropped when met.
class TargetsDetector : public Component, public ITargetSource {
 public:
  bool isNewUnit = false;  // set in the template: the owner is an NPC, not a BaseBotAI
  // Raised when the list gains its first entry (true) or loses its last (false).
  Event<bool> OnHasTargetChanged;

  bool IsHasTarget() override;
  // The aim point of the nearest entry (the earlier entry on a tie); (0, 0, 0) when empty.
  Vec3 NearestEnemyPos() override;
  const std::vector<IAlive*>& Targets();
  FractionSide Side() const { return type; }
  // Also the death callback of every entry.
  void RemoveBotFromList(IAlive& bot);

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  struct Entry {
    WeakRef<Live> live;
    SubscriptionId onDead;
  };
  // The tuning whose sight sets the radius: of the NPC or of the unit owning the detector.
  const NPCData* OwnerData() const;
  void DropStale();
  void Drop(size_t index);

  std::vector<IAlive*> targets;
  std::vector<Entry> entries;  // parallel to targets
  FractionSide type = FractionSide::Friend;
};

}  // namespace sf
