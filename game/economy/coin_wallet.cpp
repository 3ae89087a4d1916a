/*
 * Holds the coin balance in memory and mirrors it to the prefs. Adding and taking both end in
 * SetCoins, the one place that clamps, notifies and stores.
 */
#include "game/economy/coin_wallet.h"

#include <algorithm>
#include <limits>

#include "engine/inject/member_table.h"
#include "engine/input/input.h"
#include "engine/storage/storage.h"
#include "game/audio/game_audio_handler.h"
#include "game/core/cheat_mode.h"

namespace sf {

void CoinWallet::Awake() {
  Singleton::Awake();
  // Read at creation so that spots starting in the same frame see the real balance.
  const int32_t stored = world().Get<sf::Storage>().prefs().GetInt(COINS_KEY, 0);
  coins = std::max(stored, 0);
}

void CoinWallet::Update() {
  if (world().Get<CheatMode>().enabled && world().Get<Input>().GetKeyDown(Key::Space))
    AddCoinToStorage(KEY_COINS);
}

void CoinWallet::Members(MemberTable& t) { t.Inject("audioHandler", &CoinWallet::audioHandler); }

void CoinWallet::AddCoinToStorage(int32_t value) {
  // Widened before the sum so that the clamp sees the true value: 2147483647 + 1000 stays at
  // 2147483647 instead of overflowing.
  SetCoins(static_cast<int64_t>(coins) + value);
  if (audioHandler) audioHandler->PlayEffect(getSound);
}

void CoinWallet::GetCoinFromStorage(int32_t value) {
  SetCoins(static_cast<int64_t>(coins) - value);
}

void CoinWallet::SetCoins(int64_t value) {
  coins = static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
  // Listeners run before the prefs are written, so they must read Coins() and not the stored
  // value.
  UpdateCoinsValue.Raise();
  world().Get<sf::Storage>().prefs().SetInt(COINS_KEY, coins);
}

}  // namespace sf
