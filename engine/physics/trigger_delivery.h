#pragma once
// Internal to the physics module.
#include <vector>

#include "engine/physics/trigger_tracker.h"

namespace sf {

// Whether a component that hears the collider's contacts overrides OnTriggerStay.
bool HearsStay(const Collider& c);

// Calls the trigger hooks for each event on both sides: the components of the collider's
// object that override the hook, then those of its body's object when that is another.
// A side stops hearing as soon as either collider leaves the world.
void DeliverTriggers(const std::vector<TriggerEvent>& events);

}  // namespace sf
