#include "game/economy/cheat_coin_area.h"

#include "game/app/cheat_mode.h"
#include "game/economy/coin_wallet.h"

namespace sf {

void CheatCoinArea::OnPlayerEnter() {
  if (!world().Get<CheatMode>().enabled) return;
  if (CoinWallet* wallet = CoinWallet::Instance()) wallet->AddCoinToStorage(ZONE_COINS);
}

}  // namespace sf
