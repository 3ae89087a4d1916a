#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class CoinWallet;

// A pooled pickup worth one coin: it pops up, waits, and once the collector touches it
// flies in an arc to the collector, adds its coin and goes back to its pool.
class Loot : public Component {
 public:
  static constexpr float PICKUP_WAIT = 1.5f;

  void OnEnable() override;

  // Starts the flight to `container` unless the pickup is still waiting or already flying.
  void MoveToContainer(GameObject& container);

  bool CooldownIsEnded() const { return cooldownIsEnded; }
  bool IsPikedUp() const { return isPikedUp; }
  float Progress() const { return progress; }
  Rigidbody* Rb() const { return rb; }

  std::string pool = "Loot";  // the pool the pickup returns to
  float angle = 5;            // arc height in units
  // Units per second at the start of every flight; it grows by 0.5 each frame of a flight.
  float startSpeed = 5;

 private:
  Routine CooldownRoutine();
  Routine FlightRoutine();
  void Release();

  Rigidbody* rb = nullptr;
  WeakRef<GameObject> container;
  Vec3 startPosition{0};
  Vec3 target{0};
  float speed = 5;
  float stepScale = 0;
  float progress = 0;
  bool cooldownIsEnded = false;
  bool isPikedUp = false;
};

}  // namespace sf
