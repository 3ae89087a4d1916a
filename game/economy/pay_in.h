#pragma once
#include <cstdint>

namespace sf {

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

}  // namespace sf
