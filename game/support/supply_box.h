#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/routine/task.h"
#include "engine/scene/world.h"

namespace sf {

class CoinWallet;
class ObjectPools;

// A pooled crate of coins: it falls from the sky beside the player, opens where it lands
// and pays RewardAmount to the player who touches it, even while it still falls.
class SupplyBox : public Component {
 public:
  static constexpr float START_HEIGHT = 50;
  static constexpr float LANDING_HEIGHT = 1;
  static constexpr float FALL_SPEED = 20;    // units a second
  static constexpr float OPEN_REACH = 0.5f;  // of the landing height
  static constexpr float OPEN_FADE = 0.25f;  // seconds
  // The drop point's offset from the player, the same on both axes.
  static constexpr int MIN_OFFSET = -10, MAX_OFFSET = 9;
  static constexpr int32_t OpenAnim = Animator::StringToHash("Open");
  static constexpr int32_t ClosedAnim = Animator::StringToHash("Closed");

  std::string getFX;  // the pick-up effect's pool
  std::string pool;   // its own pool
  int32_t RewardAmount = 0;
  Vec3 StartPos{0};

  ObjectPools* ObjectPooler() const { return objectPool; }
  void FallRoutine(Vec3 playerPos);
  void TryFall(Vec3 playerPos) { FallRoutine(playerPos); }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine Fall();

  WeakRef<Animator> animator;
  WeakRef<CoinWallet> coinWallet;
  ObjectPools* objectPool = nullptr;
  RecordId fall_ = 0;
};

}  // namespace sf
