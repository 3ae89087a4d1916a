#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/economy/barracks_build_stats.h"

namespace sf {

class PlayerController;

// A build spot: the player stops on it and coins drain into its price, faster and faster,
// until the barrack stands. What was paid stays paid across sessions.
class BarracksBuilder : public Component {
 public:
  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The player's body is on the spot this physics step.
  void OnPlayerStay(const PlayerController& player);
  void OnPlayerExit();

  int32_t CurrentPrise() const { return currentPrise; }
  bool IsBuilded() const { return buildStats.isBuilded; }
  bool InBuildProgress() const { return inBuildProgress; }
  const std::string& StorageName() const { return buildStats._barrackName; }

  std::string barrackName;  // unique among every level sharing the save folder
  int32_t prise = 0;        // the full price
  WeakRef<GameObject> factory;
  WeakRef<GameObject> unitPos;
  WeakRef<GameObject> buildPlace;

  // Raised once, when the barrack is finished.
  Event<> OnFactoryBuilded;
  // The price left changed; the spot's label shows it.
  Event<int32_t> OnPriseChanged;

 private:
  void Load();
  void Save();
  void ApplyBuiltState();
  bool NameTakenByAnotherSpot() const;
  Routine PayIn();

  int32_t currentPrise = 0;
  bool inBuildProgress = false;
  BarracksBuildStats buildStats;
  RecordId payIn_ = 0;
};

}  // namespace sf
