#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace sf {

class CoinWallet;
class World;

// What one level run earned and cost, for the autoplay report.
struct RunFigures {
  int64_t coinsEarned = 0;
  int64_t coinsSpent = 0;
  int unitsProduced = 0;
  int unitsLost = 0;
  int enemiesKilled = 0;
};

// Counts a level run's figures from the game's ledgers; starts again with every load of the
// game scene. Call Update after every frame.
class RunTally {
 public:
  explicit RunTally(World& world) : world_(world) {}
  ~RunTally();
  RunTally(const RunTally&) = delete;
  RunTally& operator=(const RunTally&) = delete;

  void Update();
  const RunFigures& figures() const { return figures_; }

 private:
  void Follow(CoinWallet& wallet);
  void Unfollow();

  World& world_;
  RunFigures figures_;
  WeakRef<CoinWallet> wallet_;
  uint64_t walletSubscription_ = 0;
  int32_t lastCoins_ = 0;
  size_t lastOnBase_ = 0;
  size_t lastAttacking_ = 0;
  int peakEnemies_ = 0;
};

}  // namespace sf
