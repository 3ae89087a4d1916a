/*
 * Moves coins from the wallet into a spot's price through a routine that starts when the player
 * stands idle on the spot and is stopped when the player leaves. Each round asks the ramp for an
 * amount, takes it from the wallet and passes it to Pay, until PriseLeft reaches zero.
 */
#include "game/economy/pay_in.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_controller.h"

namespace sf {

int32_t PayInRamp::NextTake(int32_t currentPrise, int32_t balance) {
  if (currentPrise <= 0 || balance <= 0) return 0;
  if (currentPrise <= SINGLE_COIN_LIMIT) return 1;
  // 64-bit product: a large price times a percent must not wrap.
  const auto amount = static_cast<int32_t>(static_cast<int64_t>(currentPrise) * percent_ / 100);
  const int32_t take = std::min(balance, amount);
  // Every fourth call raises the percent for the next one: from 1000 the takes are 10, 9, 9, 9 at
  // 1 %, then 19 of the remaining 963 at 2 %.
  if (++step_ > 3 && percent_ < maxPercent_) {
    ++percent_;
    step_ = 0;
  }
  return take;
}

void PayInSpot::PlayerStays(Collider& other) {
  if (PlayerController* player = PlayerController::OfBody(other.gameObject()))
    OnPlayerStay(*player);
}

void PayInSpot::PlayerLeaves(Collider& other) {
  if (PlayerController::OfBody(other.gameObject())) OnPlayerExit();
}

void PayInSpot::OnPlayerStay(const PlayerController& player) {
  // The stay callback repeats, so inBuildProgress keeps a second routine from starting. It stays
  // set after the price is paid, until the player leaves.
  if (!TakesPayment() || inBuildProgress || player.State() != CharacterStates::Idle) return;
  inBuildProgress = true;
  payIn_ = spot_.StartRoutine(PayIn());
}

void PayInSpot::OnPlayerExit() {
  inBuildProgress = false;
  spot_.StopRoutine(payIn_);
}

Routine PayInSpot::PayIn() {
  PayInRamp ramp;
  while (true) {
    if (PriseLeft() <= 0) {
      OnPaidUp();
      OnPaid.Raise();
      co_return;
    }
    CoinWallet* wallet = CoinWallet::Instance();
    if (inBuildProgress && wallet && wallet->Coins() >= 1) {
      const int32_t take = ramp.NextTake(PriseLeft(), wallet->Coins());
      wallet->GetCoinFromStorage(take);
      Pay(take);
      co_await NextFrame();
    } else {
      // An empty wallet does not end the routine; it looks again each second and goes on with the
      // same ramp.
      co_await Seconds(1);
    }
  }
}

}  // namespace sf
