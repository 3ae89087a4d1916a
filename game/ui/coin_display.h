#pragma once
#include <cstdint>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sf {

// The on-screen coin counter, which follows the wallet, with the debug button that adds
// coins in cheat runs.
class CoinDisplay : public Singleton<CoinDisplay> {
 public:
  static constexpr int32_t CHEAT_COINS = 10000;

  void Awake() override;
  void Start() override;
  void SetCurrencyText(int32_t value);

  WeakRef<Text> currencyText;  // found among the children when unset
  WeakRef<Button> cheatButton;
  bool cheatActive = false;
};

}  // namespace sf
