#pragma once
#include "game/combat/live.h"

namespace sf {

class PlayerController;

// The health of the player's current body; it tells its controller that it is the one and
// hands its death to it. The health bar follows its events.
class PlayerLive : public Live {
 public:
  PlayerController* Controller() const { return playerController; }
  void Awake() override;

  // The body's first health; the bar shows it against the full health.
  void SetStartHealth(int health);
  // The upgrades' new full health: an upgrade refills the vehicle at once.
  void SetFullHealth(int full);
  // Back to the full health: the saved one, else the tuning's.
  void Heal();
  int FullHealth() const;
  // Where enemies aim at this body, and where its health bar floats.
  void ChangeHitPosition(GameObject& aim, GameObject& barPoint);
  GameObject* HealthBarPoint() const { return healthBarPoint.Get(); }

  Event<int> OnFullHealthChanged;  // the new full health; Health() is already set
  Event<> OnHitPositionChanged;

 private:
  PlayerController* playerController = nullptr;
  WeakRef<GameObject> healthBarPoint;
};

}  // namespace sf
