/*
 * Drops a crate by a routine and pays out its coins on touch. FallRoutine places the crate and
 * starts Fall, which lowers it frame by frame and then plays the opening. The trigger does not
 * wait for that routine.
 */
#include "game/support/supply_box.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/pool/object_pools.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_controller.h"

namespace sf {

void SupplyBox::Awake() { animator = GetComponent<Animator>(); }

void SupplyBox::Start() {
  objectPool = world().FindObjectOfType<ObjectPools>();
  coinWallet = CoinWallet::Instance();
}

void SupplyBox::FallRoutine(Vec3 playerPos) {
  // One offset serves both axes, so the crate lands on a diagonal through the player: with r = 4,
  // a player at x 10, z 20 gets it at x 14, z 24.
  const auto r = static_cast<float>(world().random().Range(MIN_OFFSET, MAX_OFFSET + 1));
  StartPos = Vec3(playerPos.x + r, START_HEIGHT, playerPos.z + r);
  transform().SetPosition(StartPos);
  // A crate back from the pool comes shut.
  if (Animator* a = animator.Get()) a->Play(ClosedAnim);
  // An earlier fall is ended first, or two routines would move the same crate.
  StopRoutine(fall_);
  fall_ = StartRoutine(Fall());
}

Routine SupplyBox::Fall() {
  const Vec3 landing(StartPos.x, LANDING_HEIGHT, StartPos.z);
  for (bool first = true;; first = false) {
    // The first pass moves without testing the height. From 50 down to 1.5 is 48.5 units, about
    // 2.4 s at 20 units a second.
    if (!first && std::abs(transform().position().y - LANDING_HEIGHT) <= OPEN_REACH) break;
    transform().SetPosition(
        MoveTowards(transform().position(), landing, time().deltaTime() * FALL_SPEED));
    co_await NextFrame();
  }
  if (Animator* a = animator.Get()) a->CrossFadeInFixedTime(OpenAnim, OPEN_FADE);
}

void SupplyBox::OnTriggerEnter(Collider& other) {
  if (!PlayerController::OfBody(other.gameObject())) return;
  if (CoinWallet* wallet = coinWallet.Get()) wallet->AddCoinToStorage(RewardAmount);
  if (!objectPool) return;
  objectPool->Take(getFX, transform().position(), kIdentity);
  objectPool->Return(pool, gameObject());
}

}  // namespace sf
