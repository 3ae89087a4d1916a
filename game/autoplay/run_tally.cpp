/*
 * Works out what a level run earned, lost and killed by comparing the game's counts between
 * frames. Coin changes come through a subscription to the wallet; units and enemies are polled in
 * Update. A different wallet means a new scene, and Follow then resets the figures, so they must
 * be copied before that.
 */
#include "game/autoplay/run_tally.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/economy/coin_wallet.h"

namespace sf {

RunTally::~RunTally() { Unfollow(); }

void RunTally::Unfollow() {
  if (CoinWallet* wallet = wallet_.Get()) wallet->UpdateCoinsValue.Unsubscribe(walletSubscription_);
  wallet_ = nullptr;
}

void RunTally::Follow(CoinWallet& wallet) {
  Unfollow();
  figures_ = {};
  // Starting from zero makes units already on the base at the first look count as produced.
  lastOnBase_ = lastAttacking_ = 0;
  peakEnemies_ = 0;
  wallet_ = &wallet;
  lastCoins_ = wallet.Coins();
  walletSubscription_ = wallet.UpdateCoinsValue.Subscribe([this] {
    // The sign of the change picks the figure: 50 to 30 adds 20 to coinsSpent. Widening first
    // keeps the difference from overflowing.
    const int32_t coins = wallet_->Coins();
    (coins > lastCoins_ ? figures_.coinsEarned : figures_.coinsSpent) +=
        std::abs(int64_t{coins} - lastCoins_);
    lastCoins_ = coins;
  });
}

void RunTally::Update() {
  CoinWallet* wallet = CoinWallet::Instance();
  if (!wallet) return;
  if (wallet_.Get() != wallet) Follow(*wallet);  // a new load of the game scene
  if (const BotStateProvider* army = BotStateProvider::Instance()) {
    // Production only adds to the base; an attack empties it at once.
    const size_t onBase = army->BotsOnBase().size();
    figures_.unitsProduced +=
        static_cast<int>(onBase >= lastOnBase_ ? onBase - lastOnBase_ : onBase);
    lastOnBase_ = onBase;
    // Attackers only leave the list by dying; an attack fills it at once.
    const size_t attacking = army->Units().size();
    if (attacking < lastAttacking_)
      figures_.unitsLost += static_cast<int>(lastAttacking_ - attacking);
    lastAttacking_ = attacking;
  }
  if (const EnemyHandler* enemies = world_.FindObjectOfType<EnemyHandler>()) {
    int living = 0;
    for (const EnemyGroup* group : enemies->Groups()) living += group->EnemyCount();
    peakEnemies_ = std::max(peakEnemies_, living);
    // Set afresh, not added up: with a peak of 12 and 9 still living, 3 were killed.
    figures_.enemiesKilled = peakEnemies_ - living;
  }
}

}  // namespace sf
