/*
 * Copies the wallet's coin count into a text label. Awake prepares the label and the cheat button;
 * Start reads the count and subscribes to its changes.
 */
#include "game/ui/coin_display.h"

#include <fmt/format.h>

#include "game/core/cheat_mode.h"
#include "game/economy/coin_wallet.h"

namespace sf {

void CoinDisplay::Awake() {
  Singleton::Awake();
  if (!currencyText) currencyText = GetComponentInChildren<Text>(true);
  SetCurrencyText(0);
  Button* button = cheatButton.Get();
  if (!button) return;
  // Shown only where it works, so that a player never meets a dead button.
  const bool works = cheatActive && world().Get<CheatMode>().enabled;
  button->gameObject().SetActive(works);
  if (works)
    button->onClick.Subscribe(*this, [] {
      // The handler changes only the wallet and leaves the label to the subscription made in
      // Start.
      if (CoinWallet* wallet = CoinWallet::Instance()) wallet->AddCoinToStorage(CHEAT_COINS);
    });
}

void CoinDisplay::Start() {
  CoinWallet* wallet = CoinWallet::Instance();
  if (!wallet) return;
  // The event tells only of later changes, so the present count is read here to replace the 0 from
  // Awake.
  SetCurrencyText(wallet->Coins());
  wallet->UpdateCoinsValue.Subscribe(*this, [this, wallet] { SetCurrencyText(wallet->Coins()); });
}

void CoinDisplay::SetCurrencyText(int32_t value) {
  if (Text* label = currencyText.Get()) label->text = fmt::format("{}", value);
}

}  // namespace sf
