#pragma once
#include "engine/core/object.h"
#include "engine/scene/world.h"
#include "game/combat/i_alive.h"

namespace sf {

// Health of everything that can be shot. Dead while health is 0 or below; death is
// announced once per fall, and a positive health brings the object back silently.
class Live : public sf::Component, public IAlive {
 public:
  sf::Event<IAlive&>& OnDeadEvent() override { return onDeadEvent_; }
  sf::Event<int>& OnHealthChangedEvent() override { return onHealthChangedEvent_; }
  sf::Transform& Transform() override;
  FractionSide Side() const override { return fractionSide; }
  int Health() const override { return _health; }
  bool IsDead() const override { return _isDead; }
  // The health-change rule: no-op for the same value; the dead event before the change event.
  void SetHealth(int value);
  // Damage of zero or less changes nothing: bad data must never heal.
  void GetDamage(int damage) override;
  // The health a body met by a detector or a shot carries: its own, or that of the form
  // below it (the player's vehicle holds its health on the body of its tier, not its root).
  static Live* OfBody(sf::GameObject& body);

  sf::WeakRef<sf::GameObject> hitPosition;  // aim point; the object itself when unset
  FractionSide fractionSide = FractionSide::Friend;
  int _health = 0;
  bool isDebuggable = false;

 private:
  bool _isDead = false;
  sf::Event<IAlive&> onDeadEvent_;
  sf::Event<int> onHealthChangedEvent_;
};

}  // namespace sf
