#pragma once
// Internal to the physics module.
#include <vector>

#include "engine/physics/trigger_tracker.h"
#include "engine/scene/game_object.h"

namespace sf {

constexpr uint8_t HookOf(TriggerPhase phase) {
  switch (phase) {
    case TriggerPhase::Enter:
      return kHookTriggerEnter;
    case TriggerPhase::Stay:
      return kHookTriggerStay;
    case TriggerPhase::Exit:
      return kHookTriggerExit;
  }
  return 0;
}

// Calls the phase's hook with other on those of go's components that override it and are
// active and enabled, in their order, for as long as live() holds (a call may take either
// side out of the world).
template <class Live>
void SendTriggerHook(GameObject& go, TriggerPhase phase, Collider& other, const Live& live) {
  const uint8_t hook = HookOf(phase);
  if (!(go.componentHooks() & hook)) return;
  for (size_t i = 0; i < go.components().size() && live(); ++i) {
    Component* comp = go.components()[i].get();
    if (!(comp->hooks() & hook) || !comp->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter:
        comp->OnTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        comp->OnTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        comp->OnTriggerExit(other);
        break;
    }
  }
}

// Whether a component that hears the collider's contacts overrides OnTriggerStay.
bool HearsStay(const Collider& c);

// Calls the trigger hooks for each event on both sides: the components of the collider's
// object that override the hook, then those of its body's object when that is another.
// A side stops hearing as soon as either collider leaves the world.
void DeliverTriggers(const std::vector<TriggerEvent>& events);

}  // namespace sf
