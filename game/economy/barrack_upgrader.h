#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/barrack_stats_source.h"
#include "game/combat/npc_data.h"
#include "game/content/barrack_data.h"
#include "game/economy/pay_in.h"

namespace sf {

class UnitPositionHandler;

// A built barrack's upgrade spot: the player stops on it and coins drain into the price of
// the next level, which raises the price, the units' health and speed and, up to the kind's
// limit, the number of standing slots. The statistics are stored after every step.
class BarrackUpgrader : public BarrackStatsSource, public PayInSpot {
 public:
  BarrackUpgrader() : PayInSpot(static_cast<Component&>(*this)) {}

  BarrackData barrackData;                 // set in the level set-up
  std::shared_ptr<const NPCData> botData;  // the produced units' kind; the stats start from it
  WeakRef<UnitPositionHandler> positionHandler;
  Event<int32_t> OnMeshChanged;  // the new unit model index

  const BarrackStats& GetBarrackStats() const { return barrackStats; }
  int32_t PriseLeft() const override { return prise; }

  // One level up.
  virtual void Upgrade();
  // Reads the stored statistics, or starts them afresh.
  virtual void Load();

  void Awake() override;
  void OnTriggerStay(Collider& other) override { PlayerStays(other); }
  void OnTriggerExit(Collider& other) override { PlayerLeaves(other); }

 protected:
  void Pay(int32_t coins) override;
  void OnPaidUp() override { Upgrade(); }
  // The steps every kind shares: one level, a slot while the kind allows, the next price.
  void RaiseLevel();
  void RaisePrice();
  void GrowUnits(int32_t rangePercent);
  // Shows the price left, announces the change and stores the statistics.
  void FinishUpgrade();
  void Save() const;

  int32_t prise = 0;  // the price still to pay
};

}  // namespace sf
