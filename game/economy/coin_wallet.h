#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"

namespace sf {

class GameAudioHandler;

// The balance, stored under "Coins" and written on every change; UpdateCoinsValue tells
// the coin counter and the shops. It stays within [0, INT32_MAX]: taking more than there is empties
// it, adding past the limit saturates.
class CoinWallet : public sf::Singleton<CoinWallet> {
 public:
  static constexpr const char* COINS_KEY = "Coins";

  static constexpr int32_t KEY_COINS = 1000;

  void Awake() override;
  void Members(MemberTable& t) override;
  // The debug coin key (space), in cheat runs only.
  void Update() override;

  void AddCoinToStorage(int32_t value);
  void GetCoinFromStorage(int32_t value);
  int32_t Coins() const { return coins; }

  sf::Event<> UpdateCoinsValue;
  GameAudioHandler* audioHandler = nullptr;
  SoundSO getSound;  // played whenever coins are added

 private:
  void SetCoins(int64_t value);

  int32_t coins = 0;
};

}  // namespace sf
