#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/economy/barracks_build_stats.h"
#include "game/economy/pay_in.h"

namespace sf {

class UnitFactory;

// A build spot: the player stops on it and coins drain into its price, faster and faster,
// until the barrack stands. What was paid stays paid across sessions.
class BarracksBuilder : public Component, public PayInSpot {
 public:
  BarracksBuilder() : PayInSpot(static_cast<Component&>(*this)) {}
  void Awake() override;
  void OnTriggerStay(Collider& other) override { PlayerStays(other); }
  void OnTriggerExit(Collider& other) override { PlayerLeaves(other); }

  int32_t PriseLeft() const override { return currentPrise; }
  bool TakesPayment() const override { return !buildStats.isBuilded; }
  int32_t CurrentPrise() const { return currentPrise; }
  bool IsBuilded() const { return buildStats.isBuilded; }
  const std::string& StorageName() const { return buildStats._barrackName; }

  std::string barrackName;  // unique among every level sharing the save folder
  int32_t prise = 0;        // the full price
  WeakRef<GameObject> factory;
  WeakRef<GameObject> unitPos;
  WeakRef<GameObject> buildPlace;

  // Raised once, when the barrack is finished.
  Event<> OnFactoryBuilded;

 protected:
  void Pay(int32_t coins) override;
  void OnPaidUp() override;

 private:
  void Load();
  void Save();
  void ApplyBuiltState();
  bool NameTakenByAnotherSpot() const;

  int32_t currentPrise = 0;
  BarracksBuildStats buildStats;
  UnitFactory* unitFactory = nullptr;  // on a parent object; none on a bare spot
};

}  // namespace sf
