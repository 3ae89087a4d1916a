#include "game/economy/pay_in.h"

#include <algorithm>

namespace sf {

int32_t PayInRamp::NextTake(int32_t currentPrise, int32_t balance) {
  if (currentPrise <= 0 || balance <= 0) return 0;
  if (currentPrise <= SINGLE_COIN_LIMIT) return 1;
  // 64-bit product: a large price times a percent must not wrap.
  const auto amount = static_cast<int32_t>(static_cast<int64_t>(currentPrise) * percent_ / 100);
  const int32_t take = std::min(balance, amount);
  if (++step_ > 3 && percent_ < maxPercent_) {
    ++percent_;
    step_ = 0;
  }
  return take;
}

}  // namespace sf
