#pragma once
#include "engine/core/event.h"
#include "engine/scene/transform.h"
#include "game/combat/fraction_side.h"

namespace sf {

// Anything with health, as detectors, projectiles and bookkeeping see it.
class IAlive {
 public:
  virtual ~IAlive() = default;
  virtual sf::Event<IAlive&>& OnDeadEvent() = 0;
  virtual sf::Event<int>& OnHealthChangedEvent() = 0;
  // The node others aim at and measure distances to.
  virtual sf::Transform& Transform() = 0;
  virtual FractionSide Side() const = 0;
  virtual int Health() const = 0;
  virtual bool IsDead() const = 0;
  virtual void GetDamage(int damage) = 0;
};

// An instant kill by ramming.
class ISmashable {
 public:
  virtual ~ISmashable() = default;
  virtual void GetSmash() = 0;
};

}  // namespace sf
