/*
 * Holds health and turns changes of it into events; damage goes through SetHealth, so one set of
 * rules covers both.
 */
#include "game/combat/live.h"

#include <limits>

#include "engine/core/log.h"

namespace sf {

sf::Transform& Live::Transform() {
  if (sf::GameObject* aim = hitPosition.Get()) return aim->transform();
  return transform();
}

void Live::SetHealth(int value) {
  if (value == _health) return;
  _health = value;
  const bool dead = value < 1;
  if (dead != _isDead) {
    // Set before the event, so handlers already read the object as dead. Falling from 20 to -10
    // raises both events; going on from -10 to -40 raises just the health change.
    _isDead = dead;
    if (dead) onDeadEvent_.Raise(*this);
  }
  onHealthChangedEvent_.Raise(_health);
}

void Live::GetDamage(int damage) {
  if (damage <= 0) return;
  // Saturate so that heavy damage on an already dead body cannot wrap to a large health.
  const long long next = static_cast<long long>(_health) - damage;
  SetHealth(next < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                   : static_cast<int>(next));
  if (isDebuggable) sf::Log::Info("[Live] Gameobject {0} has {1}", gameObject().name(), _health);
}

Live* Live::OfBody(sf::GameObject& body) {
  if (Live* own = body.GetComponent<Live>()) return own;
  return body.GetComponentInChildren<Live>();
}

}  // namespace sf
