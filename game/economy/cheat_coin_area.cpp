/*
 * Pays ZONE_COINS into the wallet on each entry of the player's body while cheat mode is on, so
 * leaving and entering again pays again.
 */
#include "game/economy/cheat_coin_area.h"

#include "engine/physics/collider.h"
#include "game/core/cheat_mode.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_controller.h"

namespace sf {

void CheatCoinArea::OnTriggerEnter(Collider& other) {
  if (PlayerController::OfBody(other.gameObject())) OnPlayerEnter();
}

void CheatCoinArea::OnPlayerEnter() {
  if (!world().Get<CheatMode>().enabled) return;
  if (CoinWallet* wallet = CoinWallet::Instance()) wallet->AddCoinToStorage(ZONE_COINS);
}

}  // namespace sf
