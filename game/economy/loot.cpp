/*
 * Takes a pickup through one pooled life: enabling pops it up and starts the wait, MoveToContainer
 * starts the flight, and Release pays the coin and hands the object back. The same object is
 * enabled again later, so Release has to reset the progress and both flags for the next life.
 */
#include "game/economy/loot.h"

#include <limits>

#include "engine/pool/object_pools.h"
#include "game/economy/coin_wallet.h"

namespace sf {
namespace {
// Progress per second for a flight of `dist` units; a zero distance ends in one frame.
float StepScale(float speed, float dist) {
  // For example, speed 5 over 10 units gives 0.5 per second.
  return dist > 1e-6f ? speed / dist : std::numeric_limits<float>::max();
}
}  // namespace

void Loot::OnEnable() {
  if (!rb) rb = GetComponent<Rigidbody>();
  Random& random = world().random();
  transform().SetEulerAngles(Vec3(static_cast<float>(random.Range(0, 180)),
                                  static_cast<float>(random.Range(0, 180)),
                                  static_cast<float>(random.Range(0, 180))));
  if (rb) {
    // The last flight left the body kinematic, and such a body ignores forces, so this must
    // precede the impulse.
    rb->SetKinematic(false);
    rb->AddForce(kUp * (rb->mass() * 5), ForceMode::Impulse);
  }
  StartRoutine(CooldownRoutine());
}

Routine Loot::CooldownRoutine() {
  co_await Seconds(PICKUP_WAIT);
  cooldownIsEnded = true;
}

void Loot::MoveToContainer(GameObject& newContainer) {
  // The collector calls this for as long as it overlaps the pickup, so repeated calls must do
  // nothing.
  if (!cooldownIsEnded || isPikedUp) return;
  container = &newContainer;
  isPikedUp = true;
  if (rb) rb->SetKinematic(true);  // the flight moves it, not the simulation
  speed = startSpeed;
  startPosition = transform().position();
  target = newContainer.transform().position();
  stepScale = StepScale(speed, Distance(startPosition, target));
  StartRoutine(FlightRoutine());
}

Routine Loot::FlightRoutine() {
  while (true) {
    // Follows a moving collector; if it is gone, the flight ends at its last known position.
    if (GameObject* c = container.Get()) target = c->transform().position();
    progress = std::min(progress + time().deltaTime() * stepScale, 1.0f);
    // A parabola that is 0 at both ends and `angle` at the middle: with angle 5, progress 0.25
    // gives 3.75.
    const float arc = angle * (1 - 4 * (progress - 0.5f) * (progress - 0.5f));
    transform().SetPosition(startPosition + (target - startPosition) * progress + kUp * arc);
    speed += 0.5f;
    stepScale = StepScale(speed, Distance(startPosition, target));
    if (progress >= 1) {
      Release();
      co_return;
    }
    co_await NextFrame();
  }
}

void Loot::Release() {
  progress = 0;
  cooldownIsEnded = false;
  isPikedUp = false;
  if (CoinWallet* wallet = CoinWallet::Instance()) wallet->AddCoinToStorage(1);
  if (auto* pools = GetComponentInParent<ObjectPools>(true))
    pools->Return(pool, gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace sf
