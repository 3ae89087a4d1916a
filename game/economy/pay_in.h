#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "engine/routine/task.h"

namespace sf {

class Collider;
class Component;
class PlayerController;

// The accelerating pay-in of build and upgrade spots: a share of the remaining price per
// frame, growing 1 % -> 2 % -> 3 % every four frames, then one coin a frame from 70 down.
class PayInRamp {
 public:
  static constexpr int32_t SINGLE_COIN_LIMIT = 70;

  // Coins to take this frame from a wallet holding `balance` (>= 1) for a remaining
  // `currentPrise` (> 0); never more than either. Advances the ramp.
  int32_t NextTake(int32_t currentPrise, int32_t balance);

  int32_t percent() const { return percent_; }

 private:
  int32_t percent_ = 1;
  int32_t maxPercent_ = 3;
  int32_t step_ = 0;
};

// A spot that the player stops on to drain coins into a price: build spots and upgrade
// spots. The component that is the spot forwards its trigger callbacks here.
class PayInSpot {
 public:
  explicit PayInSpot(Component& spot) : spot_(spot) {}
  virtual ~PayInSpot() = default;

  // The price still to pay.
  virtual int32_t PriseLeft() const = 0;
  // Whether a stop on the spot pays in now.
  virtual bool TakesPayment() const { return true; }
  bool InBuildProgress() const { return inBuildProgress; }

  // The player's body is on the spot this physics step.
  void OnPlayerStay(const PlayerController& player);
  void OnPlayerExit();

  // The price left changed; the spot's label shows it.
  Event<int32_t> OnPriseChanged;
  // The price has been paid in full and the spot has done what it was paid for.
  Event<> OnPaid;

 protected:
  // The spot's trigger callbacks.
  void PlayerStays(Collider& other);
  void PlayerLeaves(Collider& other);
  // Takes `coins` off the price, stores the progress and raises OnPriseChanged.
  virtual void Pay(int32_t coins) = 0;
  // The price is paid; the routine ends.
  virtual void OnPaidUp() = 0;

 private:
  Routine PayIn();

  Component& spot_;  // runs the routine
  bool inBuildProgress = false;
  RecordId payIn_ = 0;
};

}  // namespace sf
